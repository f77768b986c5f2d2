/*
 * Sends BEGIN, COMMIT and ROLLBACK to the connection's SQLite handle, with active_ recording
 * whether the destructor still has a transaction to undo.
 */
#include "platform/provider/Transaction.h"

#include <sqlite3.h>

#include <utility>

namespace kestro::data {

Transaction::Transaction(std::shared_ptr<Connection> connection)
    : connection_(std::move(connection)) {
    const int rc = sqlite3_exec(connection_->handle(), "BEGIN", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) connection_->fail(rc);
    // Reached only when BEGIN succeeded; if the constructor throws, no destructor runs and no
    // ROLLBACK is sent.
    active_ = true;
}

Transaction::~Transaction() {
    if (active_) sqlite3_exec(connection_->handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::commit() {
    const int rc = sqlite3_exec(connection_->handle(), "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        // A failed COMMIT can leave the transaction open: undo it here, not later.
        sqlite3_exec(connection_->handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        // Cleared before fail throws, or unwinding would roll back a second time.
        active_ = false;
        connection_->fail(rc);
    }
    active_ = false;
}

}  // namespace kestro::data
