// The connector's bank subjects. "<BANK>_BOLETO": the boleto of the receivable sent, stored on
// its row (carteira, our-number ending in its check digit, texts, bar code, digitable line).
// "<BANK>_REMESSA_240" / "_400": a remittance of one line per receivable key sent (the keys
// each end with ";"), naming the subject.
// "<BANK>_RETORNO_240" / "_400": the return file at the path sent read as the simulator's own
// layout: after the bank's header, each line is one record of the answer as it stands (fields
// separated by "|"), the records joined by "#".
//
// COMPANION_SIM_BANCO=falha answers both with an error text.
#include <fstream>

#include "tools/companion_sim/sim.h"

namespace companion {

namespace {

bool failing() { return env("COMPANION_SIM_BANCO") == "falha"; }

Answer boleto(const Request& r, db::Connection& conn) {
  if (failing()) return Answer::error("Convênio de cobrança não cadastrado (simulado).");
  const long long rows = conn.execute(
      "UPDATE Account_ToReceive SET tore_boleto_carteira = '1', tore_boleto_nosso_numero ="
      " '123456', tore_boleto_msg_corpo = 'NÃO RECEBER APÓS 30 DIAS', tore_msg_mora = 'JUROS"
      " D''ÁGUA', tore_msg_multa = 'MULTA DE 2%', tore_boleto_barras ="
      " '75691234500000100001123401000000012345600010', tore_boleto_ipte = '75691.12340"
      " 01000.000012 23456.000108 1 23450000010000' WHERE tore_pkey = $1"
      " AND tore_boleto_bacc_fkey IS NOT NULL",
      {db::Value(r.sended_value)});
  if (rows != 1) return Answer::error("Título sem conta de cobrança: " + r.sended_value);
  return {};
}

Answer remittance(const Request& r, db::Connection&) {
  if (failing()) return Answer::error("Conta sem convênio de remessa (simulado).");
  std::string text = "REMESSA " + r.subject;
  std::string key;
  for (char c : r.sended_value) {
    if (c != ';') {
      key += c;
      continue;
    }
    text += "\r\nTITULO " + key;
    key.clear();
  }
  return {true, "REMESSA", text};
}

Answer return_file(const Request& r, db::Connection&) {
  if (failing()) return Answer::error("Arquivo de retorno ilegível (simulado).");
  std::ifstream in(r.sended_value, std::ios::binary);
  if (!in) return Answer::error("Arquivo não encontrado: " + r.sended_value);
  std::string line, answer;
  bool header = true;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (header) {
      header = false;
      continue;
    }
    answer += line + "#";
  }
  return {true, "RETORNO", answer};
}

}  // namespace

void add_banking_subjects(HandlerTable& t) {
  for (const char* bank : {"SICOOB", "SICREDI", "SOFISA", "DAYCOVAL", "CAIXA"}) {
    t[std::string(bank) + "_BOLETO"] = boleto;
    const std::string layout = std::string(bank) == "DAYCOVAL" ? "_400" : "_240";
    t[std::string(bank) + "_REMESSA" + layout] = remittance;
    t[std::string(bank) + "_RETORNO" + layout] = return_file;
  }
}

}  // namespace companion
