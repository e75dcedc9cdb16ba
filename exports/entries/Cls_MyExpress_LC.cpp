/*
 * Each movement is turned into its finished "01" text line as soon as it is added, and
 * Gerar_Arquivo later writes those lines below the "00" header in the order they came. All
 * movements must therefore be added first. The lines are never cleared, so a second Gerar_Arquivo
 * on the same object writes them again.
 */
#include "exports/entries/Cls_MyExpress_LC.h"

#include "core/clock/marn_generic_server_date.h"
#include "exports/common/export_file.h"
#include "exports/common/layout_fields.h"
#include "exports/entries/entry_fields.h"
#include "platform/vb/format.h"
#include "platform/vb/interaction.h"

namespace exports::entries {

std::string Cls_MyExpress_LC_Registro::ToString() const {
  return layout::pipe_record({"01", Codigo_Empresa,
                              vb::Format(vb::Variant(Data_Lancamento), "dd/MM/yyyy"), Codigo_Conta,
                              Codigo_Historico, Complemento_Historico, Credito_Debito,
                              vb::Format(vb::Variant(Valor), "Standard")});
}

void Cls_MyExpress_LC::Add_Lancamento(const std::string& Codigo_Empresa,
                                      const vb::DateTime& Data_Lancamento,
                                      const std::string& Codigo_Conta,
                                      const std::string& Codigo_Historico,
                                      const std::string& Complemento_Historico,
                                      const std::string& Credito_Debito, double Valor) {
  // The values fill the record by position, so their order must follow the field declarations;
  // swapped text fields would still compile.
  Cls_MyExpress_LC_Registro r{
      Codigo_Empresa,        Data_Lancamento, Codigo_Conta, Codigo_Historico,
      Complemento_Historico, Credito_Debito,  Valor};
  lines_.push_back(r.ToString());
}

void Cls_MyExpress_LC::Gerar_Arquivo(std::string& sPath, const std::string& sCNPJ,
                                     const std::string& sCodigo_Conta) {
  vb::BusyPointer busy;
  const std::string day = vb::Format(vb::Variant(Marn_Generic::GetServerDate()), "ddMMyyyy");
  // Account 123 on 5 March 2024 gives MyExpress_05032024_123.TXT, so another run that day gets the
  // same name.
  const std::string path = in_folder(sPath, "MyExpress_" + day + "_" + sCodigo_Conta + ".TXT");
  ExportFile out(path);
  out.line("00|" + sCNPJ);
  for (const std::string& l : lines_) out.line(l);
  out.commit();
  // Set only after the commit, so an exception leaves the caller's folder unchanged.
  sPath = path;
}

}  // namespace exports::entries
