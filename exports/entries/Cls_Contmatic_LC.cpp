/*
 * Builds fixed-width accounting lines and writes them as one file. A simple entry becomes text as
 * soon as it is added, while a multiple entry stays an object until Gerar_Arquivo formats its
 * parent and children. Gerar_Arquivo does not empty the lists, so a second call writes the same
 * entries again.
 */
#include "exports/entries/Cls_Contmatic_LC.h"

#include "exports/common/export_file.h"
#include "exports/entries/entry_fields.h"
#include "platform/vb/format.h"
#include "platform/vb/interaction.h"
#include "platform/vb/strings.h"

namespace exports::entries {
namespace {

// An account: its code zero-filled, or the multiple-entry marker "M" after six blanks.
std::string account(const std::string& code) {
  // Six blanks and the one-letter marker fill the same 7 places as a zero-filled code, so the
  // columns after it do not shift.
  if (vb::UCase(code) == "M") return "      " + code;
  return zeros(code, 7, "Conta contábil");
}

}  // namespace

std::string Cls_Contmatic_LC_Registro::ToString() const {
  // The widths 7 + 5 + 7 + 7 + 17 + 5 + 200 + 42 + 42 make 332; the date goes in without its year.
  return zeros(Numero_Lancamento, 7, "Número do lançamento") +
         vb::Format(vb::Variant(entry_date(Data)), "dd/MM") + account(Conta_Debito) +
         account(Conta_Credito) + zeros(amount_point(Valor), 17, "Valor") +
         zeros(Codigo_Historico, 5, "Código do histórico") + blanks(Complemento, 200) +
         blanks(CCDB, 42) + blanks(CCCR, 42);
}

void Cls_Contmatic_LC_Multiplo::Add_Lancamento_Filho(
    std::shared_ptr<Cls_Contmatic_LC_Registro> objRegistro) {
  filhos_.push_back(std::move(objRegistro));
}

void Cls_Contmatic_LC::Add_Lancamento_Multiplo(
    std::shared_ptr<Cls_Contmatic_LC_Multiplo> objLancamentos) {
  multiplos_.push_back(std::move(objLancamentos));
}

// The credit account comes before the debit account here, the reverse of their order in the line.
void Cls_Contmatic_LC::Add_Lancamento_Simples(const std::string& sNumero_Lancamento,
                                              const std::string& sData,
                                              const std::string& sConta_Credito,
                                              const std::string& sConta_Debito, double dValor,
                                              const std::string& sCod_Historico,
                                              const std::string& sComplemento) {
  Cls_Contmatic_LC_Registro r;
  r.Numero_Lancamento = sNumero_Lancamento;
  r.Data = sData;
  r.Conta_Credito = sConta_Credito;
  r.Conta_Debito = sConta_Debito;
  r.Valor = dValor;
  r.Codigo_Historico = sCod_Historico;
  r.Complemento = sComplemento;
  simples_.push_back(r.ToString());
}

void Cls_Contmatic_LC::Gerar_Arquivo(std::string& sPath, const std::string& sApelido,
                                     const vb::DateTime& dData_Inicial) {
  vb::BusyPointer busy;
  // Every line is formed before the file is opened: a refused entry leaves no file.
  std::vector<std::string> lines = simples_;
  for (const auto& m : multiplos_) {
    lines.push_back(m->Registro_Pai.ToString());
    for (const auto& child : m->Registros_Filhos()) lines.push_back(child->ToString());
  }
  // Only the year's last two digits enter the name: alias ACME and a 2025 start give ACME.M25, so
  // another period of that year replaces the file in the same folder.
  const std::string path =
      in_folder(sPath, sApelido + ".M" + vb::Right(std::to_string(dData_Inicial.year()), 2));
  ExportFile out(path);
  for (const std::string& l : lines) out.line(l);
  out.commit();
  sPath = path;
}

}  // namespace exports::entries
