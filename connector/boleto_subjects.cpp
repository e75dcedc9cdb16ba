// "<BANK>_BOLETO" of Sicoob, Sicredi, Sofisa, Daycoval and Caixa: the boleto of the receivable
// whose key is sent, at a time when the program has marked it issued by its collecting account.
// In one transaction that locks the receivable and the account's sequence, the connector takes
// the next our-number, builds the bar code and the digitable line by the bank's layout, and
// stores them on the receivable with the carteira and the texts of the account's CNAB
// parameters. A title, account or parameter that cannot make a valid boleto is refused with
// its reason and nothing is written (the program then sets the receivable back to not issued).
#include <string>

#include "connector/boleto_layouts.h"
#include "connector/connector.h"
#include "finance/banking/boleto_store.h"
#include "platform/vb/currency.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "platform/vb/variant.h"

namespace connector {

namespace {

using finance::banking::BoletoStore;

std::string money(vb::Currency c) { return vb::Format(vb::Variant(c), "Currency"); }

struct TextKeys {
  const char* body;
  const char* interest_text;
  const char* fine_text;
  const char* interest_pct;
  int interest_days;  // 30: a monthly rate, 1: a daily one
  const char* fine_pct;
};

TextKeys text_keys(BoletoBank bank) {
  switch (bank) {
    case BoletoBank::Sicoob:
      return {"sicoob_400_Msg_Boleto_40_Pos",  "", "",
              "sicoob_400_PercentualJurosMes", 30, "sicoob_400_PercentualMulta"};
    case BoletoBank::Sicredi:
      return {"sicredi_240_ObsInfo5Corpo",
              "sicredi_240_ObsInformacao6Mora",
              "sicredi_240_ObsInfo7Multa",
              "sicredi_240_JurosMoraPerc",
              30,
              "sicredi_240_MultaPercentual"};
    case BoletoBank::Sofisa:
      return {"sofisa_240_ObsInfo5Corpo",
              "sofisa_240_ObsInformacao6Mora",
              "sofisa_240_ObsInfo7Multa",
              "sofisa_240_JurosMoraPerc",
              30,
              "sofisa_240_MultaPercentual"};
    case BoletoBank::Daycoval:
      return {"Day_400_Msg_Boleto_Corpo",
              "Day_400_Msg_Boleto_Juros",
              "Day_400_Msg_Boleto_Multa",
              "Day_400_PercJurosPorDia",
              1,
              "Day_400_PercMultaAtraso"};
    case BoletoBank::Caixa:
      return {"caixa_240_Msg_Boleto_Corpo", "", "",
              "caixa_240_JurosMoraPerc",    30, "caixa_240_MultaPercentual"};
  }
  return {};
}

Answer issue(BoletoBank bank, const Request& r, db::Connection& conn) {
  const std::string key = vb::Trim(r.sended_value);
  BoletoStore store(conn);
  conn.begin_transaction();
  try {
    const auto title = store.title(key, true);
    if (!title) {
      conn.rollback();
      return Answer::error("Título a receber não encontrado: " + key);
    }
    const std::string account = vb::Trim(title->boleto_account);
    if (account.empty()) {
      conn.rollback();
      return Answer::error("O título não tem conta de cobrança marcada para o boleto.");
    }
    const auto param = [&](const std::string& k) { return vb::Trim(store.parameter(account, k)); };
    const auto source = finance::banking::Cls_Boleto::Source(conn, key, account);
    if (!source) {
      conn.rollback();
      return Answer::error("A conta de cobrança do título não foi encontrada.");
    }
    const auto sequence = store.take_sequence(account, sequence_parameter(bank), true, true);
    BoletoInput in{*source, title->year, sequence ? *sequence : 0};
    const BoletoResult built = build_boleto(bank, in, param);
    if (!built.boleto) {
      conn.rollback();
      return Answer::error("Não foi possível emitir o boleto " + std::string(bank_name(bank)) +
                           ": " + built.refusal);
    }
    const TextKeys k = text_keys(bank);
    finance::banking::BoletoIssue texts;
    texts.carteira = built.boleto->carteira;
    texts.our_number = built.boleto->our_number;
    texts.body = param(k.body);
    texts.mora = *k.interest_text ? param(k.interest_text) : std::string();
    texts.multa = *k.fine_text ? param(k.fine_text) : std::string();
    const vb::Currency net = title->net;
    if (texts.mora.empty()) {
      const vb::Currency per_day =
          percent_of(net, percentage(param(k.interest_pct)), k.interest_days);
      if (per_day > vb::Currency())
        texts.mora = "APOS O VENCIMENTO COBRAR JUROS DE " + money(per_day) + " AO DIA";
    }
    if (texts.multa.empty()) {
      const vb::Currency fine = percent_of(net, percentage(param(k.fine_pct)));
      if (fine > vb::Currency()) texts.multa = "APOS O VENCIMENTO COBRAR MULTA DE " + money(fine);
    }
    store.store_connector_boleto(key, texts, built.boleto->code.bar_code, built.boleto->code.line);
    conn.commit();
    return {true, "BOLETO", built.boleto->code.line};
  } catch (...) {
    if (conn.transaction_depth() > 0) conn.rollback();
    throw;
  }
}

}  // namespace

void add_boleto_subjects(HandlerTable& t) {
  for (BoletoBank bank : {BoletoBank::Sicoob, BoletoBank::Sicredi, BoletoBank::Sofisa,
                          BoletoBank::Daycoval, BoletoBank::Caixa}) {
    const std::string name = vb::UCase(bank_name(bank));
    t[name + "_BOLETO"] = [bank](const Request& r, db::Connection& c) { return issue(bank, r, c); };
  }
}

}  // namespace connector
