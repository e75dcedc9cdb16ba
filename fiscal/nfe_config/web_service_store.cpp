#include "fiscal/nfe_config/web_service_store.h"

#include <stdexcept>

namespace fiscal::nfe_transmission {
namespace {

std::string text(db::Recordset& rs, int i) { return rs.Fields(i).Value().text_or_empty(); }

bool consumer_address(const std::string& service) {
  return service == kQrCode || service == kConsultaChave;
}

}  // namespace

ServiceAddress service_address(db::Connection& conn, const std::string& state,
                               const std::string& model, int environment, int emission_type,
                               const std::string& service) {
  std::string authoriser = state;
  if (emission_type == 6 || emission_type == 7) {
    // The contingency services take the documents of every state they serve.
    if (!consumer_address(service)) authoriser = emission_type == 6 ? "SVC-AN" : "SVC-RS";
  } else if (!consumer_address(service)) {
    db::Recordset map = conn.open(
        "SELECT nfau_autorizador FROM NFe_Autorizador WHERE nfau_uf = $1 AND nfau_modelo = $2",
        {db::Value(state), db::Value(model)});
    if (map.EOF_())
      throw std::runtime_error("A UF \"" + state + "\" não tem autorizador do modelo " + model +
                               " na tabela de serviços da SEFAZ.");
    authoriser = text(map, 0);
  }
  db::Recordset rs = conn.open(
      "SELECT nfws_url FROM NFe_WebService WHERE nfws_autorizador = $1 AND nfws_modelo = $2"
      " AND nfws_ambiente = $3 AND nfws_servico = $4",
      {db::Value(authoriser), db::Value(model), db::Value(environment), db::Value(service)});
  if (rs.EOF_() || text(rs, 0).empty())
    throw std::runtime_error("O endereço do serviço " + service + " do autorizador " + authoriser +
                             " (modelo " + model + ", " +
                             (environment == 1 ? "produção" : "homologação") +
                             ") não está na tabela de serviços da SEFAZ.");
  return {authoriser, text(rs, 0)};
}

std::vector<WebServiceRow> web_service_rows(db::Connection& conn) {
  db::Recordset rs = conn.open(
      "SELECT nfws_autorizador, nfws_modelo, nfws_ambiente, nfws_servico, nfws_url"
      " FROM NFe_WebService ORDER BY nfws_autorizador, nfws_modelo, nfws_ambiente, nfws_servico");
  std::vector<WebServiceRow> rows;
  for (; !rs.EOF_(); rs.MoveNext())
    rows.push_back({text(rs, 0), text(rs, 1), static_cast<int>(rs.Fields(2).Value().to_long()),
                    text(rs, 3), text(rs, 4)});
  return rows;
}

void save_web_service(db::Connection& conn, const WebServiceRow& row) {
  if (row.environment != 1 && row.environment != 2)
    throw std::invalid_argument("O ambiente deve ser 1 (produção) ou 2 (homologação).");
  const bool secure = row.url.rfind("https://", 0) == 0;
  const bool plain = row.url.rfind("http://", 0) == 0;
  if (!secure && !(consumer_address(row.service) && plain))
    throw std::invalid_argument("O endereço do serviço " + row.service +
                                " deve começar por https://.");
  if (row.authoriser.empty() || row.model.empty() || row.service.empty())
    throw std::invalid_argument("Informe o autorizador, o modelo e o serviço do endereço.");
  conn.execute(
      "INSERT INTO NFe_WebService (nfws_autorizador, nfws_modelo, nfws_ambiente, nfws_servico,"
      " nfws_url) VALUES ($1, $2, $3, $4, $5) ON CONFLICT (nfws_autorizador, nfws_modelo,"
      " nfws_ambiente, nfws_servico) DO UPDATE SET nfws_url = EXCLUDED.nfws_url",
      {db::Value(row.authoriser), db::Value(row.model), db::Value(row.environment),
       db::Value(row.service), db::Value(row.url)});
}

}  // namespace fiscal::nfe_transmission
