// The payable title builder: the one road by which a payable title is created with its
// apportionment over cost centres. The caller fills the fields, adds the cost-centre shares
// and calls Add, which inserts the title with its values at zero, writes the shares and posts
// the issue movement, all in one transaction. Update replaces the shares and rewrites the
// common columns inside one transaction; the status is kept as stored unless the caller
// changed it since the builder was created, loaded or last saved. The fields and the shares
// stay between calls (the list of shares only grows).
#pragma once

#include <string>
#include <vector>

#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace db {
class Connection;
}

namespace finance {

namespace engine {
class Columns;
}

// One cost-centre share of a payable.
struct Cls_Finance_Moviment_TOPA_A {
  std::string Account_Pkey;
  double Percentual = 0;
};

class Cls_FinanceMoviment_TOPA {
 public:
  explicit Cls_FinanceMoviment_TOPA(db::Connection& conn);

  std::string Documento;
  std::string Descricao;
  std::string Mofi_Fkey;
  std::string Cash_Flow_Fkey;
  std::string Dist_Fkey;
  std::string DataImpressao;   // "dd/MM/yyyy"
  std::string DataVencimento;  // "dd/MM/yyyy"
  std::string DataEmissao;     // "dd/MM/yyyy"
  vb::Currency ValorEmissao;
  std::string Tyde_Fkey;
  std::string Stde_Fkey;
  std::string NumeroParcela;
  std::string PlanoContas_Fkey;
  std::string BancoPortador_Fkey;
  std::string Observacao;
  std::string Nota_Fkey;
  std::string Position_Fkey;
  std::string Payment_Type_Fkey;
  std::string Data_Carteira;
  std::string Baixa_Bank_Fkey;
  bool Auditado = false;
  std::string Acer_Fkey;
  std::string Vivi_Fkey;
  std::string Nota_Fiou_Pkey;
  std::string Arrecadacao_Codigo;
  std::string Arrecadacao_UF;
  std::string Arrecadacao_Documento;
  std::string Arrecadacao_Autenticacao;
  std::string Projeto_ID;

  void Filial(const std::string& site) { site_ = site; }
  int Natureza() const { return 1; }
  const std::string& Pkey() const { return pkey_; }
  vb::Currency ValorLiquido() const { return net_; }
  const std::vector<Cls_Finance_Moviment_TOPA_A>& shares() const { return shares_; }

  // Appends a share unless the cost centre already has one (the first given stays).
  void Add_Account(const std::string& sAcco_Pkey, double dParticipacao);
  bool Add(bool bUseTransaction, std::string& sRET_Topa_Pkey);
  bool Update(const std::string& sTopa_Pkey);
  bool Load(const std::string& sAccount_Pkey);
  std::string GetNewCode();
  void Get_Valor_Juros_Multa_Desconto(const std::string& sTopa_Pkey, double& dRET_Total_Multa,
                                      double& dRET_Total_Juros, double& dRET_Total_Desconto);
  void Show_Ticket(const std::string& sDist_Pkey, vb::Currency cValor, const std::string& sCedente,
                   vb::DateTime dData_Recibo, const std::string& sObservacao,
                   const std::string& sTopa_Pkey, const std::string& sTore_Pkey);

 private:
  // The common columns; with keep_status the status goes in only when changed.
  void Preencher_Campos(engine::Columns& c, bool keep_status);
  void Gravar_Rateio(const std::string& key);

  db::Connection* conn_;
  std::string site_;
  std::string pkey_;
  vb::Currency net_;
  std::string kept_stat_;
  std::vector<Cls_Finance_Moviment_TOPA_A> shares_;
};

}  // namespace finance
