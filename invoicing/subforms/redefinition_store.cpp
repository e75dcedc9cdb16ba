#include "invoicing/subforms/redefinition_store.h"

#include <exception>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "finance/engine/Cls_FinanceMoviment.h"
#include "finance/engine/Cls_FinanceMoviment_TORE.h"
#include "platform/vb/dates.h"
#include "platform/vb/error.h"
#include "platform/vb/format.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"

namespace invoicing::subforms {

namespace {

db::Connection& conn() { return Session().Connection(); }

constexpr const char* kSource = "frm_ConsultaNotaFiscal_Redefinir_Duplicatas.cmdSalvar_Click()";
constexpr const char* kMemo =
    "SISTEMA: GERADO MEDIANTE REDEFINIÇÃO DE DUPLICATAS NA MANUTENÇÃO DE CAIXA";
constexpr const char* kCashDescription = "PARCELA RECEBIDA NO CAIXA";

// An amount as the dialogs take one: its text through SqlNumber with two decimals.
vb::Currency two_decimals(const db::Value& v) {
  return vb::Currency::parse(Marn_Generic::SqlNumber(v, 2)).value_or(vb::Currency());
}

// The first column of the statement's first row; Null when there is none.
db::Value first_value(const char* sql, const std::vector<db::Value>& params = {}) {
  db::Recordset rs = conn().open(sql, params);
  return rs.EOF_() ? db::Value::null() : rs.Fields(0).Value();
}

std::string day_text(vb::DateTime d) { return vb::Format(db::Value(d), "dd/mm/yyyy"); }

std::string setting(const char* key) { return vb::Trim(Marn_Generic::GetSetting(key)); }

struct PaymentType {
  std::string settlement, name, cash_flow, fee_type;
  vb::Currency fee_percent;
};

PaymentType payment_type(const std::string& key) {
  db::Recordset rs = conn().open(
      "SELECT acpa_baixa_mofi_fkey, acpa_nome, acpa_cafl_fkey, acpa_taxa_mofi_fkey,"
      " acpa_taxa_percentual FROM Account_Payment_Type WHERE acpa_pkey = $1",
      {db::Value(key)});
  if (rs.EOF_()) return {};
  return {core::trimmed(rs, 0), core::trimmed(rs, 1), core::trimmed(rs, 2), core::trimmed(rs, 3),
          two_decimals(rs.Fields(4).Value())};
}

// One title the save makes of a part (the cash title's parts are linked to it).
struct Part {
  std::string old_key, document, payment_type;
  vb::Currency value;
  int suffix = 0;
  std::string authorisation, card_operator, crdmg_id;
  int final_instalment = 1;
  long days = 0;
  int instalment = 1;
};

class Saver {
 public:
  explicit Saver(const Redefinition& r)
      : r_(r),
        account_(setting("ACCOUNT_DEFAULT")),
        issue_type_(setting("SELLER_CODFIN_EMISSAO")),
        flow_account_(setting("FLOW_ACCOUNT_DEFAULT")),
        cash_flow_(setting("CASH_FLOW_DEFAULT")) {}

  // Every step of the save; false at the first the engine refuses, with error_ set.
  bool run();
  const std::string& error() const { return error_; }

 private:
  bool fail(std::string why) {
    error_ = std::move(why);
    return false;
  }
  void common(finance::Cls_FinanceMoviment_TORE& t, vb::Currency value, long days) const;
  bool delete_old_titles();
  bool add_part(const Part& p);
  bool settle(finance::Cls_FinanceMoviment& fm, const Part& p, const std::string& title,
              vb::Currency value, const std::string& settlement, const std::string& history);

  const Redefinition& r_;
  std::string account_, issue_type_, flow_account_, cash_flow_;
  std::string error_;
};

void Saver::common(finance::Cls_FinanceMoviment_TORE& t, vb::Currency value, long days) const {
  const RedefinedDocument& d = r_.document;
  t.Observacao = kMemo;
  t.ValorEmissao = value;
  t.Mofi_Fkey = issue_type_;
  t.CentroCusto_Fkey = account_;
  t.PlanoContas_Fkey = flow_account_;
  t.Cust_Fkey = d.customer;
  t.DataEmissao = day_text(d.date);
  t.DataImpressao = day_text(d.date);
  t.DataVencimento = day_text(vb::DateAdd("d", static_cast<double>(days), d.date));
  t.Nota_Fkey = d.key;
  t.Filial(d.site);
  t.Vivi_Fkey = d.order;
  t.BancoPortador_Fkey.clear();
}

bool Saver::delete_old_titles() {
  const std::vector<std::string> titles = core::first_column(conn().open(
      "SELECT tore_pkey FROM Account_ToReceive WHERE tore_fiou_fkey = $1 ORDER BY tore_pkey",
      {db::Value(r_.document.key)}));
  for (const std::string& key : titles) {
    std::string why;
    if (!finance::Cls_FinanceMoviment(conn()).Delete(key, 2, why)) return fail(why);
  }
  // A title the engine left behind would survive beside the new ones.
  if (!conn()
           .open("SELECT 1 FROM Account_ToReceive WHERE tore_fiou_fkey = $1",
                 {db::Value(r_.document.key)})
           .EOF_())
    return fail("Um título anterior da nota fiscal não pôde ser excluído.");
  return true;
}

bool Saver::settle(finance::Cls_FinanceMoviment& fm, const Part& p, const std::string& title,
                   vb::Currency value, const std::string& settlement, const std::string& history) {
  finance::TitleMovement m;
  m.MovimentType = 2;
  m.FinanceCode = settlement;
  m.AccountPkey = title;
  m.Value = value;
  m.DateOperation = r_.document.date;
  const db::Value posts_to_bank =
      first_value("SELECT mofi_gera_banco FROM moviment_finance_type WHERE mofi_pkey = $1",
                  {db::Value(settlement)});
  if (!posts_to_bank.is_null() && !posts_to_bank.is_empty() && posts_to_bank.to_bool()) {
    finance::BankMovement b;
    b.bConciliado = true;
    b.sDataBase = r_.document.date.date_part();
    b.sBacc_Fkey = r_.bank_account;
    b.sDocumento = p.document;
    b.cValor = value;
    b.Natureza = 1;
    b.sHistorico = history;
    b.bRecalcular_Saldo = true;
    if (!fm.Add_Bank_Moviment(b, m.BankMovimentPkey))
      return fail("O movimento bancário da parcela " + p.document + " não pôde ser gerado.");
  }
  if (!fm.Add_Account_Moviment(m, false))
    return fail("A baixa da parcela " + p.document + " não pôde ser gerada.");
  return true;
}

bool Saver::add_part(const Part& p) {
  const PaymentType type = payment_type(p.payment_type);
  std::string settlement = type.settlement;
  if (settlement.empty())
    settlement = vb::Trim(first_value("SELECT seri_cash_mofi_fkey FROM Fiscal_Series"
                                      " WHERE seri_pkey = $1",
                                      {db::Value(r_.document.series)})
                              .text_or_empty());
  finance::Cls_FinanceMoviment fm(conn());
  finance::Cls_FinanceMoviment_TORE& t = fm.Account_ToReceive;
  std::string history;
  if (!p.old_key.empty() || p.days == 0)
    history = "RECEBIMENTO À VISTA EM " + type.name;
  else if (!p.payment_type.empty())
    history = "RECEBIMENTO DE PARCELA A PRAZO EM " + type.name;
  else
    history = "RECEBIMENTO DE PARCELA A PRAZO";
  common(t, p.value, p.days);
  t.Payment_Type_Fkey = p.payment_type;
  t.Documento = p.document + (p.suffix > 0 ? "-R" + std::to_string(p.suffix) : "");
  t.NumeroParcela = std::to_string(p.instalment);
  t.Descricao = !p.old_key.empty() || p.days == 0 ? std::string(kCashDescription)
                                                  : setting("SELLER_DESC_DEFAULT_TOPA");
  t.Cash_Flow_Fkey = type.cash_flow.empty() ? cash_flow_ : type.cash_flow;
  t.Stde_Fkey = "2";
  t.Crca_Fkey = p.card_operator;
  t.Crdmg_ID = p.crdmg_id;
  t.Cartao_Autorizacao = p.authorisation;
  t.Sequencia_Final = p.final_instalment;
  std::string title;
  if (!t.Add(false, title)) return fail("A parcela " + t.Documento + " não pôde ser gerada.");
  Part posted = p;
  posted.document = t.Documento;
  if (!p.old_key.empty())
    conn().execute(
        "INSERT INTO Account_ToReceive_Renegotiation (rere_pkey, rere_new__tore_fkey,"
        " rere_old__tore_fkey, rere_regi_date) VALUES (NEWID(), $1, $2, GETDATE())",
        {db::Value(title), db::Value(p.old_key)});
  vb::Currency to_settle = p.value;
  if (!type.fee_type.empty()) {
    finance::TitleMovement fee;
    fee.MovimentType = 2;
    fee.FinanceCode = type.fee_type;
    fee.AccountPkey = title;
    fee.Value = vb::Round(type.fee_percent / vb::Currency::from_units(100) * p.value, 2);
    fee.Memo =
        "MARN: MOVIMENTADO " + vb::Format(db::Value(type.fee_percent)) + "% SOBRE VALOR DA EMISSÃO";
    fee.DateOperation = r_.document.date;
    if (!fm.Add_Account_Moviment(fee, false))
      return fail("A taxa da parcela " + t.Documento + " não pôde ser gerada.");
    // What is settled is the title's net value after the fee, as now stored.
    to_settle = two_decimals(first_value(
        "SELECT tore_valu_liqu FROM Account_ToReceive WHERE tore_pkey = $1", {db::Value(title)}));
  }
  return settle(fm, posted, title, to_settle, settlement, history);
}

bool Saver::run() {
  const RedefinedDocument& d = r_.document;
  if (!delete_old_titles()) return false;
  vb::Currency cash_total;
  for (const CashPart& c : r_.cash) cash_total += c.value;

  finance::Cls_FinanceMoviment umbrella(conn());
  finance::Cls_FinanceMoviment_TORE& t = umbrella.Account_ToReceive;
  common(t, cash_total, 0);
  const std::string first = "1/" + d.number;
  t.Documento = first;
  t.NumeroParcela = "0001";
  t.Descricao = setting("SELLER_DESC_DEFAULT_TOPA");
  t.Payment_Type_Fkey.clear();
  t.Cash_Flow_Fkey = cash_flow_;
  t.Stde_Fkey = "42";
  t.Tyde_Fkey = "2";
  t.Baixa_Bank_Fkey.clear();
  t.Crca_Fkey.clear();
  t.Cartao_Autorizacao.clear();
  t.Sequencia_Final = 1;
  std::string cash_title;
  if (!t.Add(false, cash_title)) return fail("O título à vista não pôde ser gerado.");

  const vb::DateTime now = Marn_Generic::GetServerDate();
  int suffix = 1;
  for (const CashPart& c : r_.cash) {
    Part p;
    p.old_key = cash_title;
    p.document = first;
    p.payment_type = c.payment_type;
    if (!c.split) {
      p.value = c.value;
      p.suffix = suffix;
      if (!add_part(p)) return false;
    } else {
      p.authorisation = c.split->authorisation;
      p.card_operator = c.split->card_operator;
      p.crdmg_id = c.split->crdmg_id;
      p.final_instalment = c.split->final_instalment;
      for (const CardInstalment& i : c.split->instalments) {
        p.value = i.value;
        p.suffix = suffix++;
        p.days = static_cast<long>(vb::DateDiff("d", now, i.due));
        if (!add_part(p)) return false;
      }
    }
    ++suffix;
  }
  const std::string renegotiation =
      vb::Trim(first_value("SELECT mofi_pkey FROM moviment_finance_type WHERE mofi_renegociacao = 1"
                           " ORDER BY mofi_pkey LIMIT 1")
                   .text_or_empty());
  finance::TitleMovement closing;
  closing.MovimentType = 2;
  closing.FinanceCode = renegotiation;
  closing.AccountPkey = cash_title;
  closing.Value = cash_total;
  closing.Memo = "RENEGOCIAÇÃO - " + vb::Format(db::Value(now), "dd/mm/yyyy hh:nn:ss");
  if (renegotiation.empty() || !umbrella.Add_Account_Moviment(closing, false)) return fail("");

  int instalment = 2;
  for (const LaterPart& l : r_.later) {
    Part p;
    p.document = std::to_string(instalment) + "/" + d.number;
    p.payment_type = l.payment_type;
    p.value = l.value;
    p.days = l.days;
    p.instalment = instalment++;
    if (!add_part(p)) return false;
  }
  std::string key = d.key;
  finance::Cls_FinanceMoviment(conn()).Account_ToReceive.Calcular_Rebate_Nota(key);
  return true;
}

}  // namespace

std::optional<RedefinedDocument> redefined_document(const std::string& fiou_pkey) {
  db::Recordset rs = conn().open(
      "SELECT fiou_pkey, fiou_docu_numb, fiou_cust_fkey, fiou_site, fiou_seri, fiou_date,"
      " fiou_valu, (SELECT s.fise_vivi_fkey FROM Fiscal_Document_Out_Sell_Order s"
      "  WHERE s.fise_fiou_fkey = o.fiou_pkey ORDER BY s.fise_vivi_fkey LIMIT 1) AS pedido"
      " FROM Fiscal_Document_Out o WHERE fiou_pkey = $1",
      {db::Value(fiou_pkey)});
  if (rs.EOF_()) return std::nullopt;
  const db::Value date = rs.Fields("fiou_date").Value();
  return RedefinedDocument{core::trimmed(rs, 0),
                           core::trimmed(rs, 1),
                           core::trimmed(rs, 2),
                           core::trimmed(rs, 3),
                           core::trimmed(rs, 4),
                           core::trimmed(rs, "pedido"),
                           date.is_null() ? vb::DateTime() : date.to_date(),
                           two_decimals(rs.Fields("fiou_valu").Value())};
}

std::vector<PaymentTypeEntry> payment_types(bool cash_parts) {
  std::vector<PaymentTypeEntry> out;
  for (db::Recordset rs = conn().open(
           std::string("SELECT acpa_pkey, acpa_nome FROM Account_Payment_Type WHERE acpa_tipo_uso"
                       " IN ") +
           (cash_parts ? "(1,3)" : "(1,2)") + " ORDER BY acpa_pkey");
       !rs.EOF_(); rs.MoveNext())
    out.push_back({core::trimmed(rs, 0), core::trimmed(rs, 1)});
  return out;
}

bool is_card_payment(const std::string& acpa_pkey) {
  db::Recordset rs = conn().open(
      "SELECT acpa_cartao FROM Account_Payment_Type WHERE acpa_pkey = $1", {db::Value(acpa_pkey)});
  if (rs.EOF_()) return false;
  const db::Value v = rs.Fields(0).Value();
  return !v.is_null() && !v.is_empty() && v.to_bool();
}

std::optional<CardSplit> card_split(const std::string& acpa_pkey, vb::Currency value,
                                    vb::DateTime now) {
  struct Line {
    vb::Currency percent;
    long days;
  };
  std::vector<Line> lines;
  std::string card_operator;
  for (db::Recordset rs =
           conn().open("SELECT d.aptd_perc, d.aptd_dias_compensacao, p.acpa_crca_fkey"
                       " FROM Account_Payment_Type_Detail d"
                       " JOIN Account_Payment_Type p ON p.acpa_pkey = d.aptd_acpa_fkey"
                       " WHERE d.aptd_acpa_fkey = $1 ORDER BY d.aptd_sequ, d.aptd_pkey",
                       {db::Value(acpa_pkey)});
       !rs.EOF_(); rs.MoveNext()) {
    if (lines.empty()) card_operator = core::trimmed(rs, 2);
    const db::Value days = rs.Fields(1).Value();
    lines.push_back({two_decimals(db::Value(vb::Format(rs.Fields(0).Value(), "0.0000"))),
                     days.is_null() ? 0 : static_cast<long>(days.to_long())});
  }
  if (lines.empty()) return std::nullopt;
  CardSplit split;
  split.payment_type = acpa_pkey;
  split.value = value;
  split.card_operator = card_operator;
  vb::Currency remaining = value;
  for (size_t i = 0; i < lines.size(); ++i) {
    const bool last = i + 1 == lines.size();
    const vb::Currency amount =
        last ? remaining : vb::Round(value * lines[i].percent / vb::Currency::from_units(100), 2);
    remaining -= amount;
    split.instalments.push_back(
        {vb::DateAdd("d", static_cast<double>(lines[i].days), now), lines[i].percent, amount});
  }
  return split;
}

bool redefine_duplicates(const Redefinition& r, std::string& error) {
  Marn_Generic::TransactionScope tx(kSource);
  Saver saver(r);
  bool done = false;
  try {
    done = saver.run();
    error = saver.error();
  } catch (const vb::RuntimeError& e) {
    error = e.description();
  } catch (const std::exception& e) {
    error = e.what();
  }
  if (!done) {
    tx.rollback();
    return false;
  }
  tx.commit();
  return true;
}

}  // namespace invoicing::subforms
