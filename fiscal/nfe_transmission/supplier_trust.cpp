#include "fiscal/nfe_transmission/supplier_trust.h"

#include <cstdio>
#include <ctime>

#include "core/settings/marn_generic_settings.h"
#include "fiscal/nfe/inbound_trust.h"
#include "fiscal/nfe/nfe_xml.h"
#include "fiscal/nfe_transmission/nfe_sender.h"

namespace fiscal::nfe_transmission {
namespace {

// Seconds since 1970 of an emission "2026-03-05T10:00:00-03:00" (or a day alone, taken at
// noon in Brasília); 0 when it is none.
long long emission_seconds(const std::string& text) {
  int y = 0, mo = 0, d = 0, h = 12, mi = 0, s = 0, oh = -3, om = 0;
  char sign = '-';
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d", &y, &mo, &d) != 3) return 0;
  if (text.size() >= 19) std::sscanf(text.c_str() + 11, "%2d:%2d:%2d", &h, &mi, &s);
  if (text.size() >= 25 && std::sscanf(text.c_str() + 19, "%c%2d:%2d", &sign, &oh, &om) == 3) {
    if (sign == '-') oh = -oh, om = -om;
  }
  std::tm t{};
  t.tm_year = y - 1900;
  t.tm_mon = mo - 1;
  t.tm_mday = d;
  t.tm_hour = h;
  t.tm_min = mi;
  t.tm_sec = s;
  return static_cast<long long>(timegm(&t)) - (oh * 3600LL + om * 60LL);
}

}  // namespace

bool trusted_roots_installed(db::Connection& conn) {
  return !fiscal::nfe::trusted_root_files(
              Marn_Generic::GetSetting(fiscal::nfe::kTrustedRootsSetting, &conn))
              .empty();
}

SupplierCheck check_supplier_document(db::Connection& conn, std::string_view xml,
                                      const SupplierCheckOptions& o) {
  SupplierCheck out;
  const char* kind = o.cte ? "CT-e" : "NF-e";
  const std::string prefix = o.cte ? "CTe" : "NFe";
  const fiscal::nfe::XmlDocument doc = fiscal::nfe::XmlDocument::parse(xml);
  if (!doc.loaded()) {
    out.problem = "O arquivo não é um XML que possa ser lido.";
    return out;
  }
  const auto info = doc.find_any(o.cte ? "infCte" : "infNFe");
  if (!info) {
    out.problem = std::string("O arquivo não é o XML de uma ") + kind + ".";
    return out;
  }
  const std::string id = doc.attribute(*info, "Id");
  if (id.rfind(prefix, 0) != 0 || !fiscal::nfe::access_key_valid(id.substr(prefix.size()))) {
    out.problem = "O identificador do documento (Id=\"" + id + "\") não é \"" + prefix +
                  "\" seguido da chave de acesso de 44 dígitos com o dígito verificador correto.";
    return out;
  }
  out.key = id.substr(prefix.size());
  const std::size_t ide = doc.find("ide", *info).value_or(*info);
  const std::size_t emit = doc.find("emit", *info).value_or(*info);
  std::string issuer = doc.value_or_empty("CNPJ", emit);
  if (issuer.empty()) issuer = doc.value_or_empty("CPF", emit);
  fiscal::nfe::KeyFields fields;
  fields.state_code = doc.value_or_empty("cUF", ide);
  fields.emitted = doc.value_or_empty("dhEmi", ide);
  if (fields.emitted.empty()) fields.emitted = doc.value_or_empty("dEmi", ide);
  fields.issuer = issuer;
  fields.model = doc.value_or_empty("mod", ide);
  fields.series = doc.value_or_empty("serie", ide);
  fields.number = doc.value_or_empty(o.cte ? "nCT" : "nNF", ide);
  if (out.problem = fiscal::nfe::key_fields_problem(out.key, fields); !out.problem.empty())
    return out;
  // A protocol carried with the document must be of this key and an authorisation.
  if (const auto prot = doc.find("infProt")) {
    const std::string key = doc.value_or_empty(o.cte ? "chCTe" : "chNFe", *prot);
    const std::string status = doc.value_or_empty("cStat", *prot);
    if (key != out.key) {
      out.problem = "O protocolo de autorização do XML é de outra chave de acesso (" + key + ").";
      return out;
    }
    if (status != "100" && status != "150") {
      out.problem = "O protocolo do XML não é uma autorização de uso (situação " + status + ").";
      return out;
    }
  }
  fiscal::nfe::SignerTrust trust;
  trust.roots_folder = Marn_Generic::GetSetting(fiscal::nfe::kTrustedRootsSetting, &conn);
  trust.accept_unchecked_chain = o.accept_unchecked_chain;
  const fiscal::nfe::SignerVerdict signer =
      fiscal::nfe::verify_signer(xml, id, issuer, trust, emission_seconds(fields.emitted));
  out.chain_unchecked = signer.chain_unchecked;
  if (!signer.problem.empty()) {
    out.problem = signer.problem;
    return out;
  }
  if (o.cte) return out;
  const std::optional<KeySituation> situation = consult_key(conn, o.site, out.key);
  if (!situation) return out;  // no NF-e module at the branch: nothing to ask
  if (!situation->answered) {
    out.problem = "A situação da NF-e não pôde ser consultada na SEFAZ; tente novamente." +
                  (situation->error.empty() ? std::string() : "\n\n" + situation->error);
  } else if (!situation->authorised()) {
    out.problem = "A SEFAZ informa que a NF-e " + out.key +
                  " não está autorizada: " + situation->cStat + " - " + situation->xMotivo + ".";
  } else if (!situation->digest.empty() && situation->digest != signer.digest) {
    out.problem =
        "O XML não é o documento que a SEFAZ autorizou: o resumo (digest) da assinatura difere "
        "do registrado na autorização da chave " +
        out.key + ".";
  }
  return out;
}

}  // namespace fiscal::nfe_transmission
