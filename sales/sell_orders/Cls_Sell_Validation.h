// Cls_Sell_Validation: the business checks of a budget or an order before it is saved. The
// caller sets the inputs, adds one entry per line and per installment (or names a saved budget
// to load them from) and runs Validate with its own security object: every finding becomes a
// pending authorisation there (kind 1 releasable by another user, kind 2 blocking), which the
// caller then shows all at once with VerifyPendencias. Only the missing-installments question
// is asked on screen here.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/vb/currency.h"

class Cls_Security;

class Cls_Sell_Validation {
 public:
  std::string Sell_Pkey;
  std::string Cana_Pkey;
  std::string Referencia_Cliente;
  std::string Nome_Pgto;
  std::string Ptran_Id;
  std::string Redespacho_Carr_Pkey;
  std::string Sopo_Pkey;
  std::string Carr_Pkey;
  std::string Cust_Pkey;
  std::string Moty_Pkey;
  std::string Serie;
  std::string Tall_Pkey;
  vb::Currency TotalDocumento;  // what the installments must add up to

  // The freight mode; the codes "0", "1", "2" and "9" are kept as "E", "D", "T" and "S".
  void Tipo_Frete(const std::string& mode);
  const std::string& Tipo_Frete() const { return tipo_frete_; }

  void AddProduct(vb::Currency cUnitario_Praticado, vb::Currency cPreco_Venda_Original,
                  double dQtde_Total, double dDesconto);
  void AddTore(vb::Currency cValor, int iDias);

  // TipoDocumento 1 a budget, 2 an order; a saved order's or budget's key (at most one). Raises
  // vb::RuntimeError -1 for both keys or another kind. `objSecurity` is made when null.
  void Validate(int TipoDocumento, std::unique_ptr<Cls_Security>& objSecurity,
                const std::string& sVivi_Pkey, const std::string& sSebu_Pkey);
  // Customer-specific checks of a budget's customer (none so far).
  void Custom_Sell_Order_Security(Cls_Security& objSecurity, const std::string& sCust_Pkey);

  struct Product {
    vb::Currency cUnitario_Praticado, cPreco_Venda_Original;
    double dQtde_Total = 0, dDesconto = 0;
  };
  struct Tore {
    double value = 0;
    int iDias = 0;
  };

 private:
  void LoadBudget(const std::string& sSebu_Pkey);
  double DescontoMedio() const;
  vb::Currency TotalPraticado() const;
  vb::Currency TotalOriginal() const;

  struct Context;
  void average_discount(Context& c);
  void overdue_titles(Context& c);
  void installments(Context& c);
  void item_discount(Context& c);
  void post_dated_cheques(Context& c);
  void installation_discount(Context& c);

  std::string tipo_frete_;
  std::vector<Product> products_;
  std::vector<Tore> tores_;
};
