/*
 * Produces a file with a header, one line per entry and a closing line. Each entry is formatted
 * when it is added, so only finished text waits for Gerar_Arquivo. That call reads the session's
 * branch for the header, forms the path and sends everything through ExportFile.
 */
#include "exports/entries/Cls_Dominio_LC.h"

#include "core/session/session_context.h"
#include "exports/common/export_file.h"
#include "exports/common/layout_fields.h"
#include "exports/common/site_store.h"
#include "exports/entries/entry_fields.h"
#include "platform/vb/format.h"
#include "platform/vb/interaction.h"

namespace exports::entries {
namespace {

std::string dmy(const vb::DateTime& d) { return vb::Format(vb::Variant(d), "dd/MM/yyyy"); }

}  // namespace

std::string Cls_Dominio_LC_Registro::ToString() const {
  // The parts add up to 706 characters; the complement takes 512 of them, at positions 49 to 560.
  return "02" + zeros(Sequencial, 7, "Número do lançamento") + dmy(Data_do_Lancamento) +
         zeros(amount_cents(Valor_Lancamento), 15, "Valor") +
         zeros(Conta_Debito, 7, "Conta contábil") + zeros(Conta_Credito, 7, "Conta contábil") +
         blanks(Complemento_do_Historico, 512) + "  " + std::string(25, ' ') + "ODLIN" +
         zeros(Codigo_Filial_Matriz, 7, "Código da empresa") +
         zeros(Codigo_Historico, 7, "Código do histórico") + std::string(100, ' ');
}

void Cls_Dominio_LC::Add_Lancamento_Simples(
    const std::string& sCodigo_Filial_Matriz, const std::string& sNumero_Lancamento,
    const std::string& sData, const std::string& sConta_Credito, const std::string& sConta_Debito,
    double dValor, const std::string& sCod_Historico, const std::string& sComplemento) {
  Cls_Dominio_LC_Registro r;
  r.Codigo_Historico = sCod_Historico;
  r.Complemento_do_Historico = sComplemento;
  r.Conta_Credito = sConta_Credito;
  r.Conta_Debito = sConta_Debito;
  // The text becomes a date here, so one that entry_date refuses stops the entry before its line
  // is stored.
  r.Data_do_Lancamento = entry_date(sData);
  r.Sequencial = sNumero_Lancamento;
  r.Valor_Lancamento = dValor;
  r.Codigo_Filial_Matriz = sCodigo_Filial_Matriz;
  lines_.push_back(r.ToString());
}

void Cls_Dominio_LC::Gerar_Arquivo(std::string& sPath, const std::string& sApelido,
                                   const vb::DateTime& dData_Inicial,
                                   const vb::DateTime& dData_Final) {
  vb::BusyPointer busy;
  const SiteDocuments site =
      site_documents(Session().Connection(), Session().CompanyCode + Session().SiteCode);
  // Formed before ExportFile opens, so a company code that zeros refuses leaves no partial file. A
  // CNPJ of 14 digits makes a header of 54 characters.
  const std::string header = "01" + zeros(sApelido, 7, "Código da empresa") +
                             layout::digits(site.cnpj) + dmy(dData_Inicial) + dmy(dData_Final) +
                             "N" + "01" + "00000" + "1" + "18";
  const std::string path = in_folder(sPath, sApelido + ".TXT");
  ExportFile out(path);
  out.line(header);
  for (const std::string& l : lines_) out.line(l);
  out.line(blanks("9", 100));
  out.commit();
  // Set after commit, so a failed write leaves the caller its folder. A later call needs the
  // folder again, not this file path.
  sPath = path;
}

}  // namespace exports::entries
