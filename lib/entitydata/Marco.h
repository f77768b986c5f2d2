#pragma once
// The frame of one database call of clsDG05: a new clsAdo05 in the object's
// slot and a connection of the call's own, both given up when it ends, also
// when the call leaves by an exception.

#include <memory>
#include <vector>

#include "lib/entitydata/clsAdo05.h"

namespace ombrica {

class Marco {
  public:
    explicit Marco(std::unique_ptr<clsAdo05>& ranura) : ranura_(ranura) {
        ranura_ = std::make_unique<clsAdo05>();
    }
    ~Marco() {
        rs.reset();
        if (con && cierraAlFinal) ranura_->DesConectaADO(con);
        con.reset();
        ranura_.reset();
    }
    Marco(const Marco&) = delete;
    Marco& operator=(const Marco&) = delete;

    clsAdo05& ado() { return *ranura_; }
    bool conecta(const QString& base, const QString& contrasena) {
        return ranura_->ConectaADO(con, base, contrasena);
    }
    bool abre(const QString& sql, const std::vector<kestro::Value>& parametros) {
        return ranura_->RsADO(rs, con, sql, parametros);
    }

    ConnectionPtr con;
    RecordsetPtr rs;
    bool cierraAlFinal = true;  // false: the connection is only released

  private:
    std::unique_ptr<clsAdo05>& ranura_;
};

// A recordset at neither end holds no row.
inline bool vacio(const RecordsetPtr& rs) { return rs->bof() && rs->eof(); }

}  // namespace ombrica
