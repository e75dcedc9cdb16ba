// The financial movement engine: the one road by which money moves on a payable or receivable
// title (title movements typed by a financial code, whose factors say what each does to the
// title's values) and through a bank, cash or credit account (bank movements carrying the
// account's running balances). It posts and removes both, deletes titles with what hangs on
// them, keeps the credit accounts of customers and suppliers and answers the finance questions
// of other areas. A caller creates one object for a piece of work; the builders it carries keep
// their fields between calls. Every routine runs on the connection given (the session's by
// default) and nests in the caller's transaction.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "finance/engine/Cls_FinanceMoviment_History.h"
#include "finance/engine/Cls_FinanceMoviment_Inv_Hist.h"
#include "finance/engine/Cls_FinanceMoviment_TOPA.h"
#include "finance/engine/Cls_FinanceMoviment_TORE.h"
#include "finance/engine/finance_code.h"
#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace db {
class Connection;
}

namespace finance {

// A cheque moved by a bank movement.
struct Cls_Finance_Check_Collection {
  std::string Chec_Pkey;
  bool Estorno = false;
};

// One title movement as Add_Account_Moviment posts it, with named members.
struct TitleMovement {
  int MovimentType = 0;  // 1 payable, 2 receivable
  std::string FinanceCode;
  std::string AccountPkey;
  std::string BankMovimentPkey;  // blank: none
  vb::Currency Value;
  std::string Memo;
  vb::DateTime DateOperation = vb::DateTime::from_parts(1900, 1, 1);  // 1900-01-01: now
  long lLote = 0;
  bool bSimulacao_Comissao = false;  // receivables only
  std::string sMemoCheques;
  std::string sAcpa_Pkey;
  std::string sAcer_Pkey;
  std::string sPamo_Remo_Estornado_Pkey;
  std::string sPamo_Brti_Id;  // payables only; blank: none
};

// One bank movement as Add_Bank_Moviment posts it.
struct BankMovement {
  bool bConciliado = false;
  vb::DateTime sDataBase;
  std::string sBacc_Fkey;
  std::string sDocumento;
  vb::Currency cValor;
  int Natureza = 1;  // 1 credit, 2 debit
  std::string sHistorico;
  std::vector<Cls_Finance_Check_Collection> cheques;
  std::string sChave_Transferencia;
  std::string sBamo_Original_Estornado_Pkey;
  std::string sHifn_Pkey;
  std::string sAcpa_Pkey;
  bool bRecalcular_Saldo = true;
};

class Cls_FinanceMoviment {
 public:
  Cls_FinanceMoviment();  // on the session's connection
  explicit Cls_FinanceMoviment(db::Connection& conn);

  Cls_FinanceMoviment_TOPA Account_ToPay;
  Cls_FinanceMoviment_TORE Account_ToReceive;
  Cls_FinanceMoviment_History History;
  Cls_FinanceMoviment_Inv_Hist Invoice_History;

  // Title movements. Posting raises, before anything is written, for a nature other than 1
  // or 2 (error 800), for a financial code or a title that does not exist; it returns True
  // when the movement is posted and hands back the moment it used in DateOperation.
  bool Add_Account_Moviment(TitleMovement& m, bool bUseTransaction = true);
  bool Add_Account_Moviment(bool bUseTransaction, int MovimentType, const std::string& FinanceCode,
                            const std::string& AccountPkey, const std::string& BankMovimentPkey,
                            vb::Currency Value, const std::string& Memo,
                            vb::DateTime& DateOperation, long lLote, bool bSimulacao_Comissao,
                            const std::string& sMemoCheques, const std::string& sAcpa_Pkey,
                            const std::string& sAcer_Pkey,
                            const std::string& sPamo_Remo_Estornado_Pkey,
                            const std::string& sPamo_Brti_Id);
  // Posts a batch of movements of one nature, each as Add_Account_Moviment posts it (the same
  // rows, numbers, locks and effect on the titles' values as posting them one by one in the
  // batch's order) with a constant number of statements, in one transaction. Every movement is
  // checked before anything is written; the first that fails raises what its single posting
  // raises, with its index in `failed` (the batch's size when all were posted). The titles are
  // locked in key order. DateOperation comes back as each movement used it.
  bool Add_Account_Moviments(std::vector<TitleMovement>& batch, std::size_t* failed = nullptr);
  // The factors and flags of a financial code; nullopt when it is not registered.
  static std::optional<FinanceCode> Read_Finance_Code(db::Connection& conn, const std::string& key);
  // Posts the first movement of a title inserted in the caller's open transaction, with the
  // code's facts the caller read, in one statement: no other session sees the new title before
  // the commit, so it takes no lock, and the statement numbers it after any movement already
  // stored under the title's key. Its row, its effect on the title's values and its moments are
  // those Add_Account_Moviment gives.
  void Add_First_Moviment(const TitleMovement& m, const FinanceCode& code);
  // Removes the movement with its commission rows, its bank movement and cheque links, undoes
  // its effect on the title, recalculates the account and removes the rest of its batch on
  // the same title, all in one transaction. False, with nothing removed, when no such movement.
  bool Remove_Account_Moviment(const std::string& sMoviment_Pkey, int MovimentType);

  // Bank movements and balances. Add returns the new key in CurrentKey.
  bool Add_Bank_Moviment(const BankMovement& b, std::string& CurrentKey);
  // Posts a batch of movements, each as Add_Bank_Moviment posts it, with one read of each
  // account's state and one statement for all rows, in one transaction; `keys` gets the new
  // keys in the batch's order. The balances are recalculated once per account where a
  // movement does not come after every other.
  bool Add_Bank_Moviments(const std::vector<BankMovement>& batch, std::vector<std::string>& keys);
  bool Add_Bank_Moviment(bool bConciliado, const std::string& sDataBase,
                         const std::string& sBacc_Fkey, const std::string& sDocumento,
                         vb::Currency cValor, int Natureza, const std::string& sHistorico,
                         bool bOpenTransaction,
                         const std::vector<Cls_Finance_Check_Collection>* objCheck_Collection,
                         std::string& CurrentKey, const std::string& sChave_Transferencia,
                         const std::string& sBamo_Original_Estornado_Pkey,
                         const std::string& sHifn_Pkey, const std::string& sAcpa_Pkey,
                         bool bRecalcular_Saldo);
  // Tipo 1 reconciled, 2 unreconciled, 3 total; at the end of sDataReferencia's day, or at
  // the latest movement when it is blank or not a date.
  vb::Currency GetSaldo(const std::string& sAccount_Pkey, int Tipo,
                        const std::string& sDataReferencia = {});
  // Recomputes balances and day order of the account's movements from the day given.
  bool RecalculaSaldo(const std::string& sAccount_Pkey, const std::string& sDataReferencia);
  bool RecalculaSaldo(const std::string& sAccount_Pkey, vb::DateTime dDataReferencia);

  // Deletion.
  bool Delete(const std::string& sTitulo_Pkey, int MovimentType, std::string& sError_Msg);
  bool Pode_Excluir(const std::string& sTitulo_Pkey, int MovimentType, std::string& sObservacoes);

  // Credit accounts and queries.
  std::string Abrir_Conta_Credito(const std::string& sCust_Pkey, const std::string& sDist_Pkey);
  double GetSaldo_Credito(const std::string& sCust_Pkey, const std::string& sDist_Pkey,
                          std::string& sRET_Bacc_Credito);
  // The next batch number, reserved: the numbering lock is held until the caller's
  // transaction ends, so a caller that posts its batch inside one gets a number of its own.
  long GetNext_Lote();
  void Get_Account_Position(const std::string& sFiou_Pkey, vb::Currency& cReturn_Valor_Emitido,
                            vb::Currency& cReturn_Valor_Pendente,
                            vb::DateTime& dLast_Paid_or_Reneg_Date);
  double Get_Saldo_Pendente_Acerto(const std::string& sAcer_Fkey);
  bool Get_Cheque_Predatado(const std::string& sCust_Pkey, double& dRET_Total,
                            long& iRET_Qtde_Cheques);
  bool HasAccount_Pendent(int eNatureza, const std::string& sSacado_Cedente, bool& bOver_Due,
                          long iDias_Atraso);
  std::string Pegar_Centro_Custo_Padrao_Combo(const std::string& sFilial,
                                              std::string& sRET_Acco_Pkey);
  bool Validar_Carteira_Isolada(int ePagarReceber, const std::vector<std::string>& titulos);

  db::Connection& connection() const { return *conn_; }

 private:
  // Deletes a bank movement with its cheque links (the cheques go back to "AD") and
  // recalculates its account from the day before it.
  bool remove_bank_movement(const std::string& key);
  // The balance of a kind at the end of `day` (latest movement when none).
  vb::Currency balance(const std::string& account, int Tipo, const vb::DateTime* day);

  db::Connection* conn_;
};

}  // namespace finance
