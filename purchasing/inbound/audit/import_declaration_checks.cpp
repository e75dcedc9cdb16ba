/*
 * Checks the typed values of an import declaration and of its additions, without touching a
 * database or keeping state. declaration_findings collects every failed rule, while
 * addition_finding stops at the first one and returns an empty text when there is none.
 */
#include "purchasing/inbound/audit/import_declaration_checks.h"

#include <cmath>

#include "platform/vb/strings.h"

namespace purchasing::import {

namespace {

// The CNPJ arrives with its mask, so an untouched field is not an empty string; looking for a
// digit tells the two apart.
bool has_digit(const std::string& text) {
  for (char c : text)
    if (c >= '0' && c <= '9') return true;
  return false;
}

}  // namespace

std::vector<std::string> declaration_findings(const DeclarationEntry& d) {
  std::vector<std::string> out;
  // Every rule runs whatever the earlier ones gave, and messages keep the order of the calls. A
  // blank entry yields nine: the AFRMM and buyer rules wait for a route or import form.
  auto check = [&out](bool failed, const char* message) {
    if (failed) out.emplace_back(message);
  };
  check(d.number.empty(), "O campo Número da DI/DSI/DA é obrigatório.");
  check(!d.registered, "O campo Data de Registro é obrigatório.");
  check(d.exporter.empty(), "O campo Código do Exportador é obrigatório.");
  check(!d.cleared, "O campo Data do Desembaraço é obrigatório.");
  check(d.state.empty(), "O campo UF do Desembaraço é obrigatório.");
  check(d.place.empty(), "O campo Cidade/Local do Desembaraço é obrigatório.");
  check(d.route.empty(), "O campo Via de Transporte é obrigatório.");
  check(d.route == "1" && !(d.afrmm > 0),
        "O Valor da AFRMM deve ser informado no caso da via de transporte marítima.");
  check(d.import_form.empty(), "O campo Forma de Importação é obrigatório.");
  const bool by_order = d.import_form == "2" || d.import_form == "3";
  check(by_order && !has_digit(d.buyer_cnpj),
        "O campo CNPJ do adquirente ou do encomendante é obrigatório quando a importação for "
        "por conta e ordem ou por encomenda.");
  check(by_order && d.buyer_state.empty(),
        "O campo UF do adquirente ou do encomendante é obrigatório quando a importação for por "
        "conta e ordem ou por encomenda.");
  check(d.additions == 0, "Você deve adicionar uma ou mais Adições.");
  return out;
}

std::string addition_finding(const std::string& maker, double number) {
  if (vb::Trim(maker).empty()) return "O campo Código do Fabricante é obrigatório.";
  // The fraction is dropped before the range test: 999.7 counts as 999 and passes, 0.9 counts as 0
  // and is refused. Writing the range as a negated test also refuses a NaN.
  const double whole = std::floor(number);
  if (!(whole >= 1 && whole <= 999)) return "O campo Número da Adição deve estar entre 1 e 999.";
  return "";
}

}  // namespace purchasing::import
