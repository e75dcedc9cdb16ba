/*
 * Maintains OS_Tipo rows: a code, a name and the problem text to suggest. The constructor tells
 * SimpleRegisterForm about the table and the places that refer to a type; show and values then
 * carry the three columns between a row and the boxes. The suggested text is trimmed both when
 * shown and when saved, so blanks around it do not survive.
 */
#include "services/screens/setup/frmCad_OS_Tipo.h"

#include "core/data/recordset_fields.h"
#include "core/text/voq_proc_text.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"

namespace services::setup {

// Each reference gives a table, its column holding a type key, and the caption for that use.
// Another table that comes to store an osti_pkey needs its own entry here, or the base form would
// not be told of it.
frmCad_OS_Tipo::frmCad_OS_Tipo()
    : SimpleRegisterForm({"frmCad_OS_Tipo", "Tipos de Ordem de Serviço", "OS_Tipo", "osti",
                          "osti_desc", "osti_pkey"},
                         {"OS_Tipo",
                          "osti_pkey",
                          registers::KeyScope::Code,
                          3,
                          {{"OS", "oser_osti_fkey", "Ordens de Serviço"},
                           {"OS_Status_Tipo", "osxx_osti_fkey", "Status de OS por Tipo"},
                           {"OS_Status", "osst_remessa_osti_fkey", "Status de Ordem de Serviço"},
                           {"Customer", "cust_osti_fkey", "Clientes"}}}) {
  lblLabel.SetCaption(
      "Utilize este cadastro para criar Tipos que classifiquem suas Ordens de Serviço de acordo "
      "com sua natureza.\nExemplos: Garantia; Solicitação de Atendimento; Manutenção; etc.");
  txtCode.SetTag("FMUN");
  txtCode.SetMaxLength(3);
  txtCode.SetBackColor(ui::RGB(192, 255, 192));
  txtDesc.SetTag("LMRSO");
  txtDesc.SetMaxLength(60);
  txtDesc.SetBackColor(ui::RGB(255, 255, 192));
  lblSugerido.SetCaption(
      "Sugerir o texto abaixo no campo \"Descrição do Problema ou Assunto\" em nova OS");
  txtDiagnostico_Sugerido.SetTag("LMR");
  txtDiagnostico_Sugerido.SetMultiLine(true);
  cmdClose.Click = [this] { cmdClose_Click(); };
  ui::Placement(*this)
      .wide(tlbToolBar)
      .wide(lblLabel)
      .field("&Código", txtCode)
      .field("&Nome", txtDesc)
      .wide(lblSugerido)
      .wide(txtDiagnostico_Sugerido)
      .buttons({cmdClose});
}

void frmCad_OS_Tipo::show(const db::Recordset& row) {
  txtCode.SetText(core::text_of(row, "osti_code"));
  txtDesc.SetText(core::text_of(row, "osti_desc"));
  txtDiagnostico_Sugerido.SetText(core::trimmed(row, "osti_sugerir_problema"));
}

registers::ColumnValues frmCad_OS_Tipo::values(bool inserting) {
  registers::ColumnValues v;
  // An update leaves osti_code out, so from this form a type keeps the code it was inserted with.
  if (inserting) v.emplace_back("osti_code", db::Value(typed_code()));
  v.emplace_back("osti_desc", db::Value(vb::Trim(txtDesc.Text())));
  v.emplace_back("osti_sugerir_problema", db::Value(vb::Trim(txtDiagnostico_Sugerido.Text())));
  return v;
}

std::vector<std::string> frmCad_OS_Tipo::invalid_fields() {
  return invalid_numeric_code_and_name(txtCode, txtDesc);
}

}  // namespace services::setup
