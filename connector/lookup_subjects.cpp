// The look-ups of the registers: "CEPSOAWS" and "CEPSOAWS_RESUMIDO" (the address of a postal
// code) and "RECEITAWS" (a company's registry entry by its CNPJ), over HTTPS to the public JSON
// services whose addresses are the settings "CONECTOR_CEP_URL" and "CONECTOR_CNPJ_URL" ("{CEP}"
// and "{CNPJ}" stand for the digits sent). The city is matched to the IBGE list of `Cities`.
// No answer, a time-out ("CONECTOR_CONSULTA_TIMEOUT" seconds), an unknown postal code or CNPJ,
// or a CNPJ the registry does not hold as active is a failure with its reason in Portuguese:
// the card then changes nothing. "CONECTOR_CONSULTA_CA", when set, is the file of the
// certificate authorities trusted instead of the system's.
//
// Postal-code answer, fields separated by "|": postal code, complement, (empty), IBGE code,
// the street's first word, the rest of the street, city, district, state.
// Registry answer: CNPJ, situation, foundation date (DD/MM/YYYY), name, trade name, street,
// number, complement, city, postal code, district, state, e-mail, telephone.
#include <curl/curl.h>

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <optional>

#include "connector/connector.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/vb/strings.h"

namespace connector {

namespace {

struct Reply {
  long status = 0;
  std::string body;
  std::string error;  // empty when the service answered
};

size_t collect(char* data, size_t size, size_t n, void* out) {
  static_cast<std::string*>(out)->append(data, size * n);
  return size * n;
}

Reply get(const std::string& url, long timeout_seconds, const std::string& ca_file) {
  Reply r;
  CURL* c = curl_easy_init();
  if (!c) return {0, {}, "não foi possível iniciar a conexão"};
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, collect);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &r.body);
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 3L);
  curl_easy_setopt(c, CURLOPT_TIMEOUT, timeout_seconds);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, timeout_seconds);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_USERAGENT, "VoqMarn-Conector/5.0");
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https,http");
  if (!ca_file.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, ca_file.c_str());
  struct curl_slist* headers = curl_slist_append(nullptr, "Accept: application/json");
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);
  const CURLcode rc = curl_easy_perform(c);
  switch (rc) {
    case CURLE_OK:
      break;
    case CURLE_OPERATION_TIMEDOUT:
      r.error = "o serviço não respondeu em " + std::to_string(timeout_seconds) + " segundos";
      break;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      r.error =
          "o serviço não respondeu: o endereço do servidor não foi encontrado (verifique "
          "o acesso à internet)";
      break;
    case CURLE_COULDNT_CONNECT:
      r.error = "o serviço não respondeu: não foi possível conectar ao servidor";
      break;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CACERT_BADFILE:
      r.error =
          "o serviço não respondeu: a conexão segura com o servidor falhou (certificado "
          "não confiável ou inválido)";
      break;
    default:
      r.error = "o serviço não respondeu (erro " + std::to_string(static_cast<int>(rc)) + ")";
      break;
  }
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &r.status);
  curl_slist_free_all(headers);
  curl_easy_cleanup(c);
  return r;
}

std::string setting(db::Connection& conn, const char* key) {
  return vb::Trim(Marn_Generic::GetSetting(key, &conn));
}

long timeout_of(db::Connection& conn) {
  const std::string t = setting(conn, "CONECTOR_CONSULTA_TIMEOUT");
  long s = 0;
  for (char ch : t) {
    if (ch < '0' || ch > '9') break;
    s = s * 10 + (ch - '0');
  }
  return s > 0 ? s : 15;
}

std::string url_for(std::string pattern, const char* mark, const std::string& digits) {
  const std::size_t at = pattern.find(mark);
  if (at == std::string::npos) return pattern + digits;
  return pattern.replace(at, std::string(mark).size(), digits);
}

std::string only_digits(std::string_view t) {
  std::string out;
  for (char ch : t)
    if (ch >= '0' && ch <= '9') out += ch;
  return out;
}

// A JSON text value, trimmed, with the answer's separators taken out; numbers as their text.
std::string text(const QJsonObject& o, const char* key) {
  const QJsonValue v = o.value(QString::fromLatin1(key));
  std::string s;
  if (v.isString())
    s = v.toString().toStdString();
  else if (v.isDouble())
    s = std::to_string(static_cast<long long>(v.toDouble()));
  for (char& ch : s)
    if (ch == '|' || ch == '\r' || ch == '\n') ch = ' ';
  return vb::Trim(s);
}

std::optional<QJsonObject> object_of(const std::string& body) {
  QJsonParseError e{};
  const QJsonDocument d = QJsonDocument::fromJson(QByteArray::fromStdString(body), &e);
  if (e.error != QJsonParseError::NoError || !d.isObject()) return std::nullopt;
  return d.object();
}

// The IBGE code of the city in `Cities`: the code given when the list holds it, else the code
// of the city of that name in the state; empty when neither.
std::string ibge_city(db::Connection& conn, const std::string& code, const std::string& city,
                      const std::string& state) {
  db::Recordset rs = conn.open(
      "SELECT city_ibge_code FROM Cities WHERE city_ibge_code = $1 UNION ALL"
      " SELECT city_ibge_code FROM Cities WHERE voq_unaccent(city_desc::text) ="
      " voq_unaccent($2) AND city_uf = $3 LIMIT 1",
      {db::Value(code), db::Value(city), db::Value(state)});
  return rs.EOF_() ? std::string() : vb::Trim(rs.Fields(0).Value().text_or_empty());
}

Answer postal_code(const Request& r, db::Connection& conn) {
  const std::string cep = only_digits(r.sended_value);
  if (cep.size() != 8) return Answer::error("O CEP \"" + r.sended_value + "\" não tem 8 dígitos.");
  const std::string pattern = setting(conn, "CONECTOR_CEP_URL");
  if (pattern.empty())
    return Answer::error("O endereço do serviço de CEP (parâmetro CONECTOR_CEP_URL) está vazio.");
  const Reply reply =
      get(url_for(pattern, "{CEP}", cep), timeout_of(conn), setting(conn, "CONECTOR_CONSULTA_CA"));
  if (!reply.error.empty()) return Answer::error("Consulta de CEP: " + reply.error + ".");
  const auto o = object_of(reply.body);
  if (reply.status == 404 || reply.status == 400 || (o && o->contains("erro")))
    return Answer::error("O CEP " + cep + " não foi encontrado.");
  if (reply.status != 200 || !o)
    return Answer::error("Consulta de CEP: o serviço respondeu com erro (HTTP " +
                         std::to_string(reply.status) + ").");
  const std::string street = text(*o, "logradouro");
  const std::string city = text(*o, "localidade");
  const std::string state = text(*o, "uf");
  if (city.empty() || state.empty()) return Answer::error("O CEP " + cep + " não foi encontrado.");
  const auto blank = street.find(' ');
  const std::string first = blank == std::string::npos ? street : street.substr(0, blank);
  const std::string rest = blank == std::string::npos ? std::string() : street.substr(blank + 1);
  const std::string ibge = ibge_city(conn, text(*o, "ibge"), city, state);
  return {true, "CEP",
          cep + "|" + text(*o, "complemento") + "||" + ibge + "|" + first + "|" + rest + "|" +
              city + "|" + text(*o, "bairro") + "|" + state};
}

// A telephone of ten or eleven digits (area code first) as "(19) 3333-4444"; others unchanged.
std::string phone(const std::string& text) {
  const std::string d = only_digits(text);
  if (d.size() != 10 && d.size() != 11) return text;
  const std::size_t local = d.size() - 2;
  return "(" + d.substr(0, 2) + ") " + d.substr(2, local - 4) + "-" + d.substr(d.size() - 4);
}

// "2000-01-31" as "31/01/2000"; other texts unchanged.
std::string day_first(const std::string& iso) {
  if (iso.size() == 10 && iso[4] == '-' && iso[7] == '-')
    return iso.substr(8, 2) + "/" + iso.substr(5, 2) + "/" + iso.substr(0, 4);
  return iso;
}

Answer registry(const Request& r, db::Connection& conn) {
  const std::string cnpj = only_digits(r.sended_value);
  if (cnpj.size() != 14)
    return Answer::error("O CNPJ \"" + r.sended_value + "\" não tem 14 dígitos.");
  const std::string pattern = setting(conn, "CONECTOR_CNPJ_URL");
  if (pattern.empty())
    return Answer::error(
        "O endereço do serviço de consulta de CNPJ (parâmetro CONECTOR_CNPJ_URL) está vazio.");
  const Reply reply = get(url_for(pattern, "{CNPJ}", cnpj), timeout_of(conn),
                          setting(conn, "CONECTOR_CONSULTA_CA"));
  if (!reply.error.empty()) return Answer::error("Consulta de CNPJ: " + reply.error + ".");
  const auto o = object_of(reply.body);
  if (reply.status == 404 || reply.status == 400)
    return Answer::error("O CNPJ " + cnpj + " não foi encontrado na Receita Federal.");
  if (reply.status != 200 || !o)
    return Answer::error("Consulta de CNPJ: o serviço respondeu com erro (HTTP " +
                         std::to_string(reply.status) + ").");
  const std::string name = text(*o, "razao_social");
  if (name.empty())
    return Answer::error("O CNPJ " + cnpj + " não foi encontrado na Receita Federal.");
  const std::string situation = vb::UCase(text(*o, "descricao_situacao_cadastral"));
  if (situation != "ATIVA")
    return Answer::error("O CNPJ " + cnpj + " está com a situação cadastral \"" +
                         (situation.empty() ? std::string("desconhecida") : situation) +
                         "\" na Receita Federal; os dados não foram preenchidos.");
  std::string street = text(*o, "logradouro");
  const std::string kind = text(*o, "descricao_tipo_de_logradouro");
  if (!kind.empty() && !vb::UCase(street).starts_with(vb::UCase(kind) + " "))
    street = kind + " " + street;
  std::string city = text(*o, "municipio");
  const std::string state = text(*o, "uf");
  const std::string ibge = ibge_city(conn, text(*o, "codigo_municipio_ibge"), city, state);
  if (!ibge.empty()) {
    db::Recordset rs =
        conn.open("SELECT city_desc FROM Cities WHERE city_ibge_code = $1", {db::Value(ibge)});
    if (!rs.EOF_()) city = vb::Trim(rs.Fields(0).Value().text_or_empty());
  }
  return {true, "CNPJ",
          cnpj + "|" + situation + "|" + day_first(text(*o, "data_inicio_atividade")) + "|" + name +
              "|" + text(*o, "nome_fantasia") + "|" + street + "|" + text(*o, "numero") + "|" +
              text(*o, "complemento") + "|" + city + "|" + only_digits(text(*o, "cep")) + "|" +
              text(*o, "bairro") + "|" + state + "|" + vb::LCase(text(*o, "email")) + "|" +
              phone(text(*o, "ddd_telefone_1"))};
}

}  // namespace

void add_lookup_subjects(HandlerTable& t) {
  t["CEPSOAWS"] = postal_code;
  t["CEPSOAWS_RESUMIDO"] = postal_code;
  t["RECEITAWS"] = registry;
}

}  // namespace connector
