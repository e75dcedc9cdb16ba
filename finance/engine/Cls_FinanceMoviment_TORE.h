// The receivable title builder: the one road by which a receivable title is created. The
// caller fills the fields and calls Add, which inserts the title with its values at zero and
// posts its issue movement, through which the title gets its values. Update rewrites a title's
// common columns from the fields; the status, the settlement and service-order links and the
// rebate percent are kept as stored unless the caller changed those fields since the builder
// was created, loaded or last saved (other records point at those links). Also the card rebate
// lookups, the interest and fine totals of a title and a customer's open total. The fields
// stay between calls.
#pragma once

#include <optional>
#include <string>

#include "finance/engine/finance_code.h"
#include "platform/db/value.h"
#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace db {
class Connection;
}

namespace finance {

namespace engine {
class Columns;
}

// The next six-digit code of the session company and the workstation's year on a title table
// (tore or topa), reserved by the numbering lock until the transaction ends.
std::string title_code(db::Connection& conn, const char* table, const char* t);

class Cls_FinanceMoviment_TORE {
 public:
  explicit Cls_FinanceMoviment_TORE(db::Connection& conn);

  std::string Documento;
  std::string Descricao;
  std::string Mofi_Fkey;
  std::string Cash_Flow_Fkey;
  std::string Cust_Fkey;
  std::string DataImpressao;   // "dd/MM/yyyy"
  std::string DataVencimento;  // "dd/MM/yyyy"
  std::string DataEmissao;     // "dd/MM/yyyy"
  vb::Currency ValorEmissao;
  std::string Tyde_Fkey;
  std::string Stde_Fkey;
  std::string NumeroParcela;
  std::string CentroCusto_Fkey;
  std::string PlanoContas_Fkey;
  std::string BancoPortador_Fkey;
  std::string Observacao;
  std::string Nota_Fkey;
  std::string Position_Fkey;
  std::string Payment_Type_Fkey;
  std::string Data_Carteira;
  std::string Vivi_Fkey;
  std::string Baixa_Bank_Fkey;
  bool Auditado = false;
  std::string Acer_Fkey;
  std::string Afpg_Fkey;
  std::string Oser_Fkey;
  std::string Crca_Fkey;
  std::string Crdmg_ID;
  std::string Cartao_Autorizacao;
  int Sequencia_Final = 0;
  double Rebate_Percentual = 0;

  void Filial(const std::string& site) { site_ = site; }
  int Natureza() const { return 2; }
  const std::string& Pkey() const { return pkey_; }
  vb::Currency ValorLiquido() const { return net_; }

  // The key comes back in sRET_TorePkey as soon as it is formed.
  bool Add(bool bUseTransaction, std::string& sRET_TorePkey);
  bool Update(const std::string& sTore_Pkey);
  bool Load(const std::string& sAccount_Pkey);
  // The next code of the company and year; reserved until the caller's transaction ends.
  std::string GetNewCode();
  void Get_Valor_Juros_Multa(const std::string& sTore_Pkey, double& dRET_Total_Multa,
                             double& dRET_Total_Juros);
  vb::Currency GetPendent_New(const std::string& sCust_Pkey,
                              vb::Currency& cRET_Pendente_Desconto_Titulo);
  void Show_Ticket(vb::Currency cValor, const std::string& sSacado, vb::DateTime dData_Recibo,
                   const std::string& sObservacao, const std::string& sTore_Pkey);

  // Card rebates.
  double Pegar_Percentual_Rebate_2(const std::string& sAcpa_Pkey, const std::string& sCrca_Pkey,
                                   int iQtde_Parcelas);
  double Pegar_Percentual_Rebate_1(const std::string& sTore_Pkey, const std::string& sSeto_Pkey);
  void Calcular_Rebate_Pedido(const std::string& sVivi_PKey);
  void Calcular_Rebate_Titulo(const std::string& sTore_Pkey);
  void Calcular_Rebate_Nota(std::string& sFiou_Pkey);

 private:
  // The fields that Update keeps unless the caller changed them.
  struct Kept {
    std::string stat, acer, afpg, oser;
    double rebate = 0;
  };
  Kept kept_now() const { return {Stde_Fkey, Acer_Fkey, Afpg_Fkey, Oser_Fkey, Rebate_Percentual}; }
  // The common columns; with keep_links the kept fields go in only when changed.
  void Preencher_Campos(engine::Columns& c, bool keep_links);
  bool rebate_rules_exist();
  double rule_percent(const std::string& payment_type, const std::string& brand, long count);

  // The issue code's facts and the session user's employee, read once per builder: titles
  // added one after another (the installments of a sale) share them.
  const FinanceCode& issue_code();
  const db::Value& employee();

  db::Connection* conn_;
  std::string site_;
  std::string pkey_;
  vb::Currency net_;
  Kept kept_;
  std::string issue_code_key_;
  std::optional<FinanceCode> issue_code_;
  std::string employee_user_;
  std::optional<db::Value> employee_;
};

}  // namespace finance
