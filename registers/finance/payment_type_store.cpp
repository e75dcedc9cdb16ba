#include "registers/finance/payment_type_store.h"

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "platform/db/connection.h"
#include "registers/common/finance_register_support.h"

namespace registers {

namespace {

db::Value nullable(const std::string& text) {
  return text.empty() ? db::Value::null() : db::Value(text);
}

int flag_of(bool on) { return on ? 1 : 0; }

}  // namespace

std::string payment_type_code(const std::string& typed) { return Voq_Proc::ZeroFill(typed, 3); }

bool seed_first_payment_type(db::Connection& conn) {
  if (!conn.open("SELECT 1 FROM Account_Payment_Type LIMIT 1").EOF_()) return false;
  // Receivables only (side 1), no clearing days, no fee; the portfolio kind alone ticked.
  conn.execute(
      "INSERT INTO Account_Payment_Type (acpa_pkey, acpa_code, acpa_nome, acpa_sigla,"
      " acpa_dias_compensacao, acpa_embute_compensacao, acpa_taxa_percentual, acpa_inativo,"
      " acpa_uso_consumidor, acpa_cheque_pre, acpa_carteira, acpa_cobr_bancaria, acpa_dinheiro,"
      " acpa_cheque_av, acpa_cartao, acpa_tipo_uso_pagar_receber) VALUES ('001', '001',"
      " 'CARTEIRA', 'CART', 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, false, 1)");
  return true;
}

std::optional<PaymentType> PaymentTypeStore::load(const std::string& key) {
  db::Recordset rs = Session().Connection().open(
      "SELECT * FROM Account_Payment_Type WHERE acpa_pkey = $1", {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  PaymentType t;
  t.code = core::trimmed(rs, "acpa_code");
  t.nome = core::text_of(rs, "acpa_nome");
  t.sigla = core::text_of(rs, "acpa_sigla");
  t.dias_compensacao = rs.Fields("acpa_dias_compensacao").Value().is_null()
                           ? 0
                           : rs.Fields("acpa_dias_compensacao").Value().to_long();
  t.embute_compensacao = core::flag(rs, "acpa_embute_compensacao");
  t.taxa_percentual = core::trimmed(rs, "acpa_taxa_percentual");
  if (t.taxa_percentual.empty()) t.taxa_percentual = "0";
  t.taxa_mofi_fkey = core::trimmed(rs, "acpa_taxa_mofi_fkey");
  t.tipo_uso = static_cast<int>(rs.Fields("acpa_tipo_uso").Value().is_null()
                                    ? 0
                                    : rs.Fields("acpa_tipo_uso").Value().to_long());
  t.cafl_fkey = core::trimmed(rs, "acpa_cafl_fkey");
  t.inativo = core::flag(rs, "acpa_inativo");
  t.uso_consumidor = core::flag(rs, "acpa_uso_consumidor");
  // A row with more than one kind shows the last of them in this order, as it is loaded.
  const std::pair<const char*, PaymentKind> kinds[] = {
      {"acpa_cheque_pre", PaymentKind::ChequePre},       {"acpa_carteira", PaymentKind::Carteira},
      {"acpa_cobr_bancaria", PaymentKind::CobrBancaria}, {"acpa_dinheiro", PaymentKind::Dinheiro},
      {"acpa_cheque_av", PaymentKind::ChequeAV},         {"acpa_cartao", PaymentKind::Cartao}};
  for (const auto& [column, kind] : kinds) {
    if (core::flag(rs, column)) t.kind = kind;
  }
  const db::Value side = rs.Fields("acpa_tipo_uso_pagar_receber").Value();
  const long s = side.is_null() ? 0 : side.to_long();
  t.side = (s == 1 || s == 2) ? static_cast<int>(s) : 0;
  return t;
}

bool PaymentTypeStore::save(const std::string& key, const PaymentType& t) {
  db::Connection& conn = Session().Connection();
  const auto is = [&](PaymentKind k) { return flag_of(t.kind == k); };
  std::vector<db::Value> p = {
      db::Value(payment_type_code(t.code)),
      db::Value(t.nome),
      db::Value(t.sigla),
      db::Value(t.dias_compensacao),
      db::Value(flag_of(t.embute_compensacao)),
      db::Value(t.taxa_percentual),
      nullable(t.taxa_mofi_fkey),
      t.tipo_uso > 0 ? db::Value(t.tipo_uso) : db::Value::null(),
      db::Value(flag_of(t.inativo)),
      db::Value(flag_of(t.uso_consumidor)),
      db::Value(is(PaymentKind::ChequePre)),
      db::Value(is(PaymentKind::Carteira)),
      db::Value(is(PaymentKind::CobrBancaria)),
      db::Value(is(PaymentKind::Dinheiro)),
      db::Value(is(PaymentKind::ChequeAV)),
      db::Value(is(PaymentKind::Cartao)),
      t.side ? db::Value(*t.side) : db::Value::null(),
      nullable(t.cafl_fkey),
  };
  if (key.empty()) {
    return conn.execute(
               "INSERT INTO Account_Payment_Type (acpa_pkey, acpa_code, acpa_nome, acpa_sigla,"
               " acpa_dias_compensacao, acpa_embute_compensacao, acpa_taxa_percentual,"
               " acpa_taxa_mofi_fkey, acpa_tipo_uso, acpa_inativo, acpa_uso_consumidor,"
               " acpa_cheque_pre, acpa_carteira, acpa_cobr_bancaria, acpa_dinheiro,"
               " acpa_cheque_av, acpa_cartao, acpa_tipo_uso_pagar_receber, acpa_cafl_fkey)"
               " VALUES ($1, $1, $2, $3, $4, $5, $6::numeric, $7, $8, $9, $10, $11, $12, $13,"
               " $14, $15, $16::int <> 0, COALESCE($17::smallint, 0), $18)",
               p) > 0;
  }
  p.push_back(db::Value(key));
  // The key is never rewritten; an empty cash-flow field or no side leaves the stored value.
  return conn.execute(
             "UPDATE Account_Payment_Type SET acpa_code = $1, acpa_nome = $2, acpa_sigla = $3,"
             " acpa_dias_compensacao = $4, acpa_embute_compensacao = $5,"
             " acpa_taxa_percentual = $6::numeric, acpa_taxa_mofi_fkey = $7, acpa_tipo_uso = $8,"
             " acpa_inativo = $9, acpa_uso_consumidor = $10, acpa_cheque_pre = $11,"
             " acpa_carteira = $12, acpa_cobr_bancaria = $13, acpa_dinheiro = $14,"
             " acpa_cheque_av = $15, acpa_cartao = $16::int <> 0,"
             " acpa_tipo_uso_pagar_receber = COALESCE($17::smallint, acpa_tipo_uso_pagar_receber),"
             " acpa_cafl_fkey = COALESCE($18, acpa_cafl_fkey) WHERE acpa_pkey = $19",
             p) > 0;
}

bool PaymentTypeStore::remove(const std::string& key) {
  static const std::vector<KeyReference> kReferences = {
      {"Installmenting", "tall_acpa_fkey", "Condições de Pagamento"},
      {"Installmenting_Day", "tald_acpa_fkey", "Parcelas de Condições de Pagamento"},
      {"Account_ToReceive", "tore_acpa_fkey", "Títulos a Receber"},
      {"Account_ToPay", "topa_acpa_fkey", "Títulos a Pagar"},
  };
  if (refuse_delete_when_referenced(key, kReferences)) return false;
  return Session().Connection().execute("DELETE FROM Account_Payment_Type WHERE acpa_pkey = $1",
                                        {db::Value(key)}) > 0;
}

std::vector<PaymentTypeStore::Entry> PaymentTypeStore::movement_types() {
  std::vector<Entry> out;
  db::Recordset rs = Session().Connection().open(
      "SELECT mofi_pkey, mofi_code, mofi_desc FROM Moviment_Finance_Type ORDER BY mofi_pkey");
  for (; !rs.EOF_(); rs.MoveNext()) {
    out.push_back({core::trimmed(rs, "mofi_code") + " - " + core::trimmed(rs, "mofi_desc"),
                   core::trimmed(rs, "mofi_pkey")});
  }
  return out;
}

std::optional<PaymentTypeStore::Entry> PaymentTypeStore::income_cash_flow(const std::string& key) {
  db::Recordset rs = Session().Connection().open(
      "SELECT cafl_code, cafl_desc FROM cash_flow WHERE cafl_pkey = $1 AND cafl_natu = 'I'",
      {db::Value(key)});
  if (rs.EOF_() || core::trimmed(rs, "cafl_desc").empty()) return std::nullopt;
  return Entry{core::trimmed(rs, "cafl_desc"), core::trimmed(rs, "cafl_code")};
}

}  // namespace registers
