#include "fiscal/nfe_transmission/soap_client.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

#include "core/connection_failure.h"

namespace fiscal::nfe_transmission {
namespace {

constexpr const char* kWsdl = "http://www.portalfiscal.inf.br/nfe/wsdl/";

size_t append(char* data, size_t size, size_t count, void* out) {
  static_cast<std::string*>(out)->append(data, size * count);
  return size * count;
}

void init_curl() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct CurlFree {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct ListFree {
  void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

// The text between the first element named `local` (any prefix) and its end.
std::string element_content(const std::string& xml, const std::string& local) {
  for (std::size_t at = xml.find('<'); at != std::string::npos; at = xml.find('<', at + 1)) {
    const std::size_t name_end = xml.find_first_of(" >/", at + 1);
    if (name_end == std::string::npos) return {};
    std::string name = xml.substr(at + 1, name_end - at - 1);
    const std::size_t colon = name.find(':');
    const std::string prefix = colon == std::string::npos ? "" : name.substr(0, colon + 1);
    if (colon != std::string::npos) name = name.substr(colon + 1);
    if (name != local) continue;
    const std::size_t open_end = xml.find('>', at);
    if (open_end == std::string::npos || xml[open_end - 1] == '/') return {};
    const std::size_t close = xml.find("</" + prefix + local + ">", open_end);
    if (close == std::string::npos) return {};
    return xml.substr(open_end + 1, close - open_end - 1);
  }
  return {};
}

}  // namespace

std::string soap_envelope(const std::string& service, const std::string& message) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap12:Envelope "
         "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
         "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
         "xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Body><nfeDadosMsg "
         "xmlns=\"" +
         std::string(kWsdl) + service + "\">" + message +
         "</nfeDadosMsg></soap12:Body></soap12:Envelope>";
}

std::string soap_result(const std::string& envelope) {
  return element_content(envelope, "nfeResultMsg");
}

SoapResult soap_call(const SoapCall& call, const A1Certificate& cert) {
  init_curl();
  SoapResult result;
  std::unique_ptr<CURL, CurlFree> curl(curl_easy_init());
  if (!curl) {
    result.error = "Não foi possível iniciar a comunicação com a SEFAZ.";
    return result;
  }
  const std::string body = soap_envelope(call.service, call.message);
  const std::string content_type = "Content-Type: application/soap+xml; charset=utf-8; action=\"" +
                                   std::string(kWsdl) + call.service + "/" + call.operation + "\"";
  std::unique_ptr<curl_slist, ListFree> headers(curl_slist_append(nullptr, content_type.c_str()));
  std::string answer;
  curl_blob p12{const_cast<unsigned char*>(cert.pkcs12().data()), cert.pkcs12().size(),
                CURL_BLOB_NOCOPY};
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, call.url.c_str());
  curl_easy_setopt(c, CURLOPT_POST, 1L);
  curl_easy_setopt(c, CURLOPT_POSTFIELDS, body.c_str());
  curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(c, CURLOPT_SSLCERT_BLOB, &p12);
  curl_easy_setopt(c, CURLOPT_SSLCERTTYPE, "P12");
  curl_easy_setopt(c, CURLOPT_KEYPASSWD, cert.password().c_str());
  if (!call.ca_file.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, call.ca_file.c_str());
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, call.timeout_seconds);
  curl_easy_setopt(c, CURLOPT_TIMEOUT, call.timeout_seconds);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, append);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &answer);
  const CURLcode code = curl_easy_perform(c);
  long status = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  if (code == CURLE_OPERATION_TIMEDOUT) {
    result.outcome = SoapOutcome::TimedOut;
    result.error = "A SEFAZ não respondeu dentro de " + std::to_string(call.timeout_seconds) +
                   " segundos (" + call.service + ").";
    return result;
  }
  if (code != CURLE_OK) {
    result.error = "Falha na comunicação com a SEFAZ (" + call.service +
                   "): " + core::connection_failure(code, call.url) + ".";
    return result;
  }
  result.answer = soap_result(answer);
  if (status != 200 || result.answer.empty()) {
    result.error = "A SEFAZ respondeu ao serviço " + call.service + " com o código HTTP " +
                   std::to_string(status) + " e sem resultado.";
    result.answer.clear();
    return result;
  }
  result.outcome = SoapOutcome::Answered;
  return result;
}

}  // namespace fiscal::nfe_transmission
