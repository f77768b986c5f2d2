#pragma once
// A transaction on an open connection, for the steps that must all be written
// or none: rolled back when it goes out of scope without a commit. With other
// files attached to the connection, the commit covers them too.

#include <memory>

#include "platform/provider/Connection.h"

namespace kestro::data {

class Transaction {
  public:
    // Begins at once; throws the provider error when it cannot.
    explicit Transaction(std::shared_ptr<Connection> connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Throws the provider error when the commit fails; the work is then undone.
    void commit();
    bool active() const { return active_; }

  private:
    std::shared_ptr<Connection> connection_;
    bool active_ = false;
};

}  // namespace kestro::data
