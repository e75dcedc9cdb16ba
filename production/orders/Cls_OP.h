// Cls_OP: the production order business object. It creates orders (number, classification,
// dependency, component lines exploded from the technical sheet, child orders, reservation),
// loads one back, re-makes the reservations of its components, posts production on a schedule
// and reverses it, recomputes a finished schedule's cost, answers balances, capacity, lead
// time and ABC classes, and deletes schedules and orders. It is the one store of the order's
// tables. Everything runs on the session's connection inside the caller's transaction, if any;
// each unit of work that writes several rows is one transaction level (rolled back whole on an
// error). It shows no dialog except the refusals of the schedule deletion and reversal.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/value.h"
#include "platform/vb/datetime.h"

namespace db {
class Connection;
}

namespace production {

class Cls_OP_Service;
class Cls_OP_General_Cust;

// What Add takes to create one order. Add writes back sMemo (the combined memo),
// sWIP_Almx_Fkey (the picking warehouse in that mode) and sPost_Pkey (the sheet's status).
struct OrderRequest {
  std::string sProdPkey;
  double dQtde = 0;
  vb::DateTime dtData_Prevista;   // the zero date for none
  std::string sCustom_Docu_Numb;  // blank for the automatic number
  std::string sMoty_Entrada, sMoty_Saida;
  std::string sProd_Desc_Tecn;
  std::string sDEP_Vivi_Fkey, sDEP_Seli_Fkey, sDEP_Pror_Fkey;
  double dDep_Qtde = 0;
  vb::DateTime dEmissao;
  std::string sMP_Almx_Fkey, sPA_Almx_Fkey, sWIP_Almx_Fkey;
  long eValorizacao = 0;  // 1 average cost, 2 purchase price, other none
  std::string sMemo;
  std::string sPoty_Pkey;
  bool bInspecao = false;
  std::string sInspecaoMemo;
  int iLeadTime_Previsto = 0;
  std::string sTipoInspecao;
  std::string sPost_Pkey;
  std::string sNorma, sDesenho;
  std::string sClassificacao;  // the parent's classification; empty for a top-level order
  bool bPrev_Date_Baseado_Lead_Time = false;
  bool bRQT = false;
  bool bDesenho_Aprovado_Cliente = false;
  bool bIgnorar_Quarentena = false;
  bool bForcar_Cascata = false;
  std::string sProjeto_ID;
  std::string sReferencia_Memo;
  std::string sLOG_Mensagem;
};

// What one level of the technical-sheet explosion is given (parameters 4 and 7 to 17 pass
// unchanged to the child orders and the deeper levels).
struct ExplosionRequest {
  std::string sProrPkey;
  std::string sProd_Pkey;
  std::string sPrmi_offline_prmo_fkey;
  std::string sOP_Cascata_DEP_Vivi_Fkey;
  double dQtde = 0;
  double dMultiplicador = 1;
  std::string sWIP_Almx_Pkey, sMP_Almx_Pkey, sPA_Almx_Pkey;
  long eValorizacao = 0;
  std::string sPoty_Pkey, sPost_Pkey;
  std::string sNew_Classificacao;
  bool bPrev_Date_Baseado_Lead_Time = false;
  bool bIgnorar_Quarentena = false;
  std::string sProjeto_ID;
  std::string sLOG_Mensagem;
};

// Kardex replays gathered over a run: each product and warehouse once, from the earliest date
// asked. A repriced entry changes the averages after it, so a product with one pending is
// replayed before its average is read again; a repriced exit at the average changes none.
class KardexReplays {
 public:
  void add(const std::string& product, const std::string& warehouse, vb::DateTime from, bool entry);
  // Runs the pending replay of the product in the warehouse when it holds a repriced entry.
  void flush(const std::string& product, const std::string& warehouse);
  void run();

 private:
  struct Pending {
    vb::DateTime from;
    bool entry = false;
  };
  std::map<std::pair<std::string, std::string>, Pending> pending_;
};

class Cls_OP {
 public:
  Cls_OP();
  ~Cls_OP();
  Cls_OP(const Cls_OP&) = delete;
  Cls_OP& operator=(const Cls_OP&) = delete;

  // Reservations of the order's component lines (every line when the line key is empty),
  // re-made from what each line still needs; then the picking-complete marks. A reservation
  // the stock engine cannot make raises, with nothing of the call kept.
  void Ajustar_Empenho(const std::string& sPror_Pkey, const std::string& sPoit_Pkey);
  double Get_Qtde_Picking(const std::string& sPoit_Pkey);

  // Dependencies and classification.
  bool Get_Dependente_Final(const std::string& sPror_Pkey, std::string& sRET_Seli_Pkey,
                            std::string& sRET_Pror_Pkey);
  std::string GetNewClassification(const std::string& sPror_Docu_Numb,
                                   const std::string& sParentClassification, int& iRET_Ordem);
  bool Possui_Programacao_Concluida(const std::string& sPror_Pkey);

  // Capacity, lead time, ABC. The capacity rows of a run carry `run` (a new key when empty,
  // handed back) so that two workstations never mix their analyses.
  void Capacidade_Atendimento(const std::string& sPror_Pkey, const std::string& sAlmx_Pkey,
                              bool bGerar_Analitico, double& dRET_Saldo_Possivel_Producao,
                              double& dRET_OP_Saldo_Pendente, std::string* run = nullptr);
  void Report_Capacidade_Atendimento(const std::string& sPror_Pkey, const std::string& sAlmx_Pkey);
  int Get_Lead_Time_Total(const std::string& sPror_Pkey);
  void Calcula_ABC(const std::string& sPror_Pkey);

  // Prints, through the report folder of setting "Report_Directory".
  void Print_OP(const std::string& sPror_Pkey, const std::string& sPror_Docu_Numb,
                const std::string& sRPT = {}, bool bPrintDirect = false,
                const std::string& sVivi_PKey = {}, const std::string& sPV_Ligado = {});
  void Print_OP_Agrupada(const std::string& sTag);

  // Explosion of the technical sheet into component lines.
  void Add_Itens_New(const std::string& sPror_Pkey, const std::string& sProm_Pkey,
                     const std::string& sProd_Pkey, double dQty_Estrutura, double dQty_Requisitado,
                     const std::string& sWIP_Almx_Pkey, long ePCP_Valorizacao,
                     const std::string& sMP_Almx_Pkey);
  bool Add_Itens_Recursive(const ExplosionRequest& r);
  bool Add_Cascata(const std::string& sProrPkey, bool bCascataIntegral,
                   const std::string& sLOG_Mensagem);

  // Deletion and reversal.
  bool Delete_Component(const std::string& sPoit_Pkey, const std::string& sProd_Pkey);
  bool Delete_Dependency(const std::string& sPodp_Pkey);
  bool Delete_Moviment(vb::DateTime dData_Referencia, const std::string& sProm_Pkey);
  bool Estornar_Movimento(vb::DateTime dData_Referencia, const std::string& sProm_Pkey);
  bool Delete_OP(const std::string& sPror_Pkey, const std::string& sLOG_Mensagem);
  bool Delete_Process_Flow_Report(const std::string& sProm_Pkey, int iSequencia = -1,
                                  const std::string& sPror_Pkey = {});

  // Balances.
  double Get_Saldo_EmProducao(const std::string& sProd_Pkey, const std::string& sAlmx_PA_Fkey = {},
                              double dPercentual_Depreciacao_Producao = 0,
                              std::string* sRET_SQL_Consulta = nullptr,
                              std::string* sRET_SQL_Campo_Pendente = nullptr);
  // Get_Saldo_EmProducao of every product of the list (every finished-goods warehouse, no
  // percentage) in one statement, in the order of `keys`.
  std::vector<double> Get_Saldos_EmProducao(const std::vector<std::string>& keys);
  double Get_Requerido_Programado(const std::string& sProd_Pkey, const std::string& sAlmx_WIP = {},
                                  const std::string& sExcluir_Pror_Pkey = {});
  // Get_Requerido_Programado of every product of the list (any warehouse, no order left out)
  // in one statement, in the order of `keys`.
  std::vector<double> Get_Requeridos_Programados(const std::vector<std::string>& keys);
  double Get_Saldo_Pendente(const std::string& sPror_Pkey);
  double Get_Saldo_Produzido(const std::string& sPror_Pkey);

  // Posting: quantities negative to reverse. sPA_Almx_Pkey may come back as the quarantine
  // warehouse that received the output.
  bool Produzir(vb::DateTime dData_Referencia, const std::string& sProm_Pkey,
                double dSaldo_Produzir, double dSaldo_Perda, vb::DateTime dData_Producao,
                double dCusto, long eSaida_Componentes, const std::string& sWIP_Almx_Pkey,
                std::string& sPA_Almx_Pkey, double dCusto_Manual);

  // The produced plus lost total the next Produzir's caller saw on the schedule (a further
  // partial posting); without it a posting is refused on a schedule that holds any. Used by
  // that one call.
  void Expect_Posted(double produced_and_lost) { expected_posted_ = produced_and_lost; }
  // Why the last Produzir refused (posted or reversed meanwhile on another workstation, or
  // nothing to consume); empty when it did not.
  const std::string& Refusal() const { return refusal_; }

  // The state of the order last created or loaded.
  const std::string& Pror_Pkey() const { return pror_pkey_; }
  const std::string& Prod_Pkey() const { return prod_pkey_; }
  const std::string& Documento() const { return documento_; }
  vb::DateTime Data_Emissao() const { return data_emissao_; }
  vb::DateTime Data_Previsao() const { return data_previsao_; }
  const std::string& Cuse_Pkey() const { return cuse_pkey_; }
  double Quantidade_Solicitada() const { return qtde_solicitada_; }
  double Quantidade_Produzida() const { return 0; }
  double Quantidade_Pendente() const { return 0; }
  const std::string& Moty_Entrada() const { return moty_entrada_; }
  const std::string& Moty_Saida() const { return moty_saida_; }
  bool Gera_Cascata() const { return gera_cascata_; }
  bool Movimenta_Estoque() const { return movimenta_estoque_; }

  void Load(const std::string& sProrPkey);
  bool Add(OrderRequest& r);
  // Creates several top-level orders as Add creates each (the same rows, numbers in the
  // requests' order, reservations and due dates) in set statements, when every request is of
  // the kind that allows it: automatic number, one exit type without cascade, valued at the
  // purchase price or not at all, a technical sheet without phantoms that does not contain
  // its own product, outside picking mode and the installations with steps of their own.
  // False, with nothing written, when one is not: the caller adds them one by one. The
  // numbers come back in `numbers`.
  bool Add_Batch(std::vector<OrderRequest>& requests, std::vector<std::string>& numbers);

  // Labour and general-cost lines of the loaded order.
  bool Add_Service(const std::string& sTecnico_Pkey, vb::DateTime dtDataExecucao, double dHoraQtde,
                   double dHoraValor);
  int Count_Service();
  Cls_OP_Service get_Service(int iItem);
  bool Delete_Service(int iItem);
  bool Add_Cust(const std::string& sDescricao, vb::DateTime dtData_Ocorrencia, double dHora_Qtde,
                double dHora_Valor);
  int Count_Cust();
  Cls_OP_General_Cust get_Cust(int iItem);
  bool Delete_Cust(int iItem);

  // With `replays` the kardex replays are gathered there for the caller to run once per
  // product and warehouse, inside its transaction, instead of one per component row.
  bool Update_Cust_Prom(const std::string& sProm_Pkey, bool bCusto_Medio,
                        KardexReplays* replays = nullptr);
  bool Was_Movimented(const std::string& sPror_Pkey);

 private:
  void Add_Dependency(const std::string& sPror_Pkey, const std::string& sSeli_Pkey,
                      const std::string& sDep_Pror_Pkey, const std::string& sVivi_Pkey,
                      double dQtde);
  bool refresh_moves_stock(const std::string& sPror_Pkey);
  // Ajustar_Empenho of several orders whose exit types move stock (`moves`) or not, together.
  void adjust_reservations(const std::vector<std::string>& orders, const std::string& sPoit_Pkey,
                           bool moves);
  // The component lines of one explosion, written in one statement: a product met again is
  // merged in memory as Add_Itens_New merges it in the table.
  struct QueuedLine {
    std::string product, warehouse;
    double estrutura = 0, requisitado = 0, cost = 0;
    bool cost_is_price = false;  // the product's purchase price, read when written
  };
  struct LineQueue {
    std::string order;
    double order_qty = 0;
    std::vector<std::string> stored;  // products with a line already in the table (lower case)
    std::vector<QueuedLine> lines;
    bool classified = false;  // one write held every line of the order, with its ABC class
  };
  bool explode_level(const ExplosionRequest& r, LineQueue& queue);
  void queue_line(LineQueue& queue, const std::string& product, double estrutura,
                  double requisitado, long valorizacao, const std::string& mp_warehouse);
  void flush_lines(LineQueue& queue);
  void flush_queues(const std::vector<LineQueue*>& queues);
  void cascade_child(const ExplosionRequest& r, const std::string& component, double p);
  // Locks the schedule and reads its produced and lost totals; the refusal of its reversal
  // (gone, or its output split between quarantine and stock), empty when it may go on.
  std::string quarantine_refusal(const std::string& sProm_Pkey, double& produced, double& lost);
  void reverse_schedule(vb::DateTime dData_Referencia, const std::string& sProm_Pkey,
                        double produced, double lost);
  void post_schedule(vb::DateTime dData_Referencia, const std::string& sProm_Pkey,
                     double dSaldo_Produzir, double dSaldo_Perda, vb::DateTime dData_Producao,
                     double dCusto, bool average, const std::string& sWIP_Almx_Pkey,
                     std::string& sPA_Almx_Pkey, double dCusto_Manual, bool& failed);

  std::string posting_refusal(const std::string& sProm_Pkey, double dSaldo_Produzir,
                              double dSaldo_Perda, double produced, double lost, double expected,
                              bool entry_moves);

  std::optional<double> expected_posted_;
  std::string refusal_;
  std::string pror_pkey_, prod_pkey_, documento_;
  vb::DateTime data_emissao_, data_previsao_;
  std::string cuse_pkey_;
  double qtde_solicitada_ = 0;
  std::string moty_saida_, moty_entrada_;
  bool gera_cascata_ = false;
  bool movimenta_estoque_ = false;
  bool cascata_integral_ = false;
  // The products whose sheets are being exploded on the current path, outermost first: a
  // sheet that reaches one of them again contains itself.
  std::vector<std::string> explosion_path_;
  // The last explosion wrote every line of its order at once, ABC classes included.
  bool lines_classified_ = false;
};

// The product facts a new order takes: its technical description, production memo and the
// status of its technical sheet.
struct NewOrderProduct {
  bool found = false;
  std::string desc_tecn, memo, post;
};
// The start of the INSERT of new orders, up to its column list's closing parenthesis (left
// open), and the 30 values of one order (the due date given is also stored as the first forecast):
// the request's memo and sheet status are completed from the product as the order stores them.
extern const char* const kNewOrderColumns;
void add_new_order_values(std::vector<db::Value>& out, OrderRequest& r,
                          const NewOrderProduct& product, const std::string& key, bool automatic,
                          const std::string& number, bool wip_picking);

// An order's lead time in days from its components' partial lead times (the sum of the "+"
// ones and the longest of the ">" ones) and its product's own, which wins when longer.
int lead_time_total(double partial_sum, double partial_max, double own);

// The next automatic order number, zero-filled to 10 characters; inside a transaction, which
// holds the numbering lock until it ends.
std::string next_order_number(db::Connection& conn);
// The classification of a new order below `parent` (its number alone without a parent) and,
// through `position`, its place among the parent's children (left as given for the first).
std::string new_classification(db::Connection& conn, const std::string& number,
                               const std::string& parent, int& position);
// The lock that two creators of orders under one parent take before classifying.
void lock_classification(db::Connection& conn);

// "Taken with two decimals": the value as SqlNumber writes it with 2 decimals, read back.
double taken2(double value);

}  // namespace production
