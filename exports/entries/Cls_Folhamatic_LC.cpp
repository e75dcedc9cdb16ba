/*
 * Turns each entry into a fixed-width line on arrival and keeps only the text. Gerar_Arquivo
 * writes these lines in the order they were added, with no header or closing line. They stay
 * stored afterwards, so another call writes them again.
 */
#include "exports/entries/Cls_Folhamatic_LC.h"

#include "exports/common/export_file.h"
#include "exports/entries/entry_fields.h"
#include "platform/vb/format.h"
#include "platform/vb/interaction.h"

namespace exports::entries {

std::string Cls_Folhamatic_LC_Registro::ToString() const {
  // The widths add up to 342 characters. Accounts and history code go in as text filled with
  // blanks, while the amount and Numero_Arquivamento are zero-filled.
  return std::string(5, ' ') + blanks(Conta_Debito, 18) + blanks(Conta_Credito, 18) +
         blanks(Codigo_Historico, 4) + " " + zeros(amount_cents(Valor), 12, "Valor") +
         vb::Format(vb::Variant(entry_date(Data)), "dd/MM/yyyy") + std::string(6, ' ') +
         blanks(Complemento, 143) + blanks(Nome_Digitador, 20) + blanks("8", 20) +
         std::string(20, ' ') + std::string(15, '0') + std::string(20, ' ') + std::string(15, '0') +
         "N" + std::string(4, ' ') + zeros(Numero_Arquivamento, 10, "Número de arquivamento");
}

void Cls_Folhamatic_LC::Add_Lancamento_Simples(const std::string& Numero_Arquivamento,
                                               const std::string& sData,
                                               const std::string& sConta_Credito,
                                               const std::string& sConta_Debito, double dValor,
                                               const std::string& sCod_Historico,
                                               const std::string& sComplemento,
                                               const std::string& sNome_Digitador) {
  Cls_Folhamatic_LC_Registro r;
  r.Conta_Debito = sConta_Debito;
  r.Conta_Credito = sConta_Credito;
  r.Codigo_Historico = sCod_Historico;
  r.Valor = dValor;
  r.Data = sData;
  r.Complemento = sComplemento;
  r.Nome_Digitador = sNome_Digitador;
  r.Numero_Arquivamento = Numero_Arquivamento;
  // Formatting here means that a value zeros refuses raises at once, and the lines already held
  // stay as they were.
  lines_.push_back(r.ToString());
}

void Cls_Folhamatic_LC::Gerar_Arquivo(std::string& sPath, const std::string& sApelido,
                                      const vb::DateTime& dData_Inicial) {
  vb::BusyPointer busy;
  // The extension is the month alone: alias ACME and a start in March give ACME.03, so the same
  // month of another year replaces that file in the same folder.
  const std::string path =
      in_folder(sPath, sApelido + "." + vb::Format(vb::Variant(dData_Inicial), "MM"));
  ExportFile out(path);
  for (const std::string& l : lines_) out.line(l);
  out.commit();
  sPath = path;
}

}  // namespace exports::entries
