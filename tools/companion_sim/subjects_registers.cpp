// The register subjects: postal codes, the CNPJ registry, the camera capture, the service
// matrix, the product look-up and the certificate name.
#include <filesystem>
#include <fstream>

#include "tools/companion_sim/sim.h"

namespace companion {
namespace {

// A picture of one white pixel, as a camera capture leaves a file behind.
std::string write_capture(const std::string& msg_id) {
  static const unsigned char bmp[] = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0,   54,  0,   0, 0,  40,
                                      0,   0,   0,  1, 0, 0, 0, 1, 0, 0,   0,   1,   0, 24, 0,
                                      0,   0,   0,  0, 4, 0, 0, 0, 0, 0,   0,   0,   0, 0,  0,
                                      0,   0,   0,  0, 0, 0, 0, 0, 0, 255, 255, 255, 0};
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("captura_" + msg_id + ".bmp");
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bmp), sizeof bmp);
  return path.string();
}

Answer postal_code(const Request& r, db::Connection&) {
  return {true, "CEP", r.sended_value + "|||3550308|Avenida|Paulista|São Paulo|Bela Vista|SP"};
}

}  // namespace

void add_register_subjects(HandlerTable& t) {
  t["CEPSOAWS"] = postal_code;
  t["CEPSOAWS_RESUMIDO"] = postal_code;
  // The registry's reply: CNPJ, situation, foundation date, name, trade name, street, number,
  // complement, city, postal code, district, state, e-mail and telephone.
  t["RECEITAWS"] = [](const Request& r, db::Connection&) -> Answer {
    return {true, "CNPJ",
            r.sended_value +
                "|ATIVA|01/02/2010|EMPRESA SIMULADA LTDA|SIMULADA|Avenida Paulista|1000|Sala 1"
                "|São Paulo|01310-100|Bela Vista|SP|contato@simulada.com.br|(11) 3000-0000"};
  };
  t["GET_CERTIFICATE_NAME"] = [](const Request&, db::Connection&) -> Answer {
    return {true, "CERTIFICADO", "EMPRESA SIMULADA LTDA:00000000000191"};
  };
  t["CAPTURAR_WEBCAM"] = [](const Request& r, db::Connection&) -> Answer {
    return {true, "ARQUIVO", write_capture(r.msg_id)};
  };
  t["RUVO_MATRIZ_SERVICOS_PV"] = [](const Request&, db::Connection&) -> Answer {
    return {true, "OK", "RECALCULAR"};
  };
  t["QUENDA_F6"] = [](const Request& r, db::Connection&) -> Answer {
    return {true, "prod_pkey", r.sended_value.substr(0, r.sended_value.find('|'))};
  };
}

}  // namespace companion
