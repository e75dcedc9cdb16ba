/*
 * Edits the categories of events on top of a shared register form, which is given the table, the
 * key and the column prefix in the constructor. The form supplies what is particular to
 * categories: moving a row into the controls, collecting the column values to write, checking the
 * fields and resetting the controls. The highlight colour lives only in the background of a panel,
 * which is both the display and the value saved.
 */
#include "crm/screens/categories/frmCad_CRM_Categoria.h"

#include "core/data/recordset_fields.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "registers/screens/common/colour_field.h"

namespace {

// White stands in wherever there is no usable colour: after a reset, for a null column and for a
// negative value on saving.
constexpr ui::Color kNewColour = 0xFFFFFF;

}  // namespace

frmCad_CRM_Categoria::frmCad_CRM_Categoria()
    : SimpleRegisterForm({"frmCad_CRM_Categoria", "Categorias de Eventos - CRM e Follow-Up",
                          "CRM_Categorias", "crmc", "crmc_desc", "crmc_pkey"},
                         {"CRM_Categorias", "crmc_pkey", registers::KeyScope::Code, 3, {}}) {
  lblLabel.SetCaption(
      "Utilize este cadastro para criar categorias que possam ser utilizadas para definir o "
      "tipo, status, natureza, etc. de um evento de CRM ou Follow-Up. Seu intuito é "
      "organizacional, sendo útil seu uso em filtros que visam sofisticar a localização e "
      "visualização dos eventos lançados no sistema.");
  txtCode.SetTag("FMUN");
  txtCode.SetMaxLength(3);
  txtCode.SetBackColor(ui::RGB(192, 255, 192));
  txtDesc.SetTag("LMRSO");
  txtDesc.SetMaxLength(60);
  txtDesc.SetBackColor(ui::RGB(255, 255, 192));
  cpkColor.SetTag("R");
  cpkColor.SetCaption(std::string(12, ' '));  // a swatch of the colour, with no text
  chkEventos_Livre.SetTag("R");
  chkEventos_OS.SetTag("R");
  txtMemo.SetTag("LR");
  txtMemo.SetMultiLine(true);
  // The chosen colour is put on the panel, and values() later reads it from there.
  cmdColor.Click = [this] { registers::pick_colour(Cm, cpkColor); };
  cmdClose.Click = [this] { cmdClose_Click(); };
  ui::Placement(*this)
      .wide(tlbToolBar)
      .wide(lblLabel)
      .field("&Código", txtCode)
      .field("&Nome", txtDesc)
      .row()
      .field("Destaque de Cor", cpkColor)
      .field(cmdColor)
      .done()
      .wide(fraUso)
      .wide(fraMemo)
      .buttons({cmdClose});
  ui::Placement(fraUso).row().field(chkEventos_Livre).field(chkEventos_OS);
  ui::Placement(fraMemo).wide(txtMemo);
}

void frmCad_CRM_Categoria::show(const db::Recordset& row) {
  txtCode.SetText(core::text_of(row, "crmc_code"));
  txtDesc.SetText(core::text_of(row, "crmc_desc"));
  const db::Value colour = row.Fields("crmc_color").Value();
  // The column may be null, and converting that to a number would not tell "no colour" from black,
  // which is 0.
  cpkColor.SetBackColor(colour.is_null() ? kNewColour : static_cast<ui::Color>(colour.to_long()));
  txtMemo.SetText(core::trimmed(row, "crmc_memo"));
  chkEventos_Livre.SetValue(core::flag(row, "crmc_visivel_livre") ? 1 : 0);
  chkEventos_OS.SetValue(core::flag(row, "crmc_visivel_os") ? 1 : 0);
}

registers::ColumnValues frmCad_CRM_Categoria::values(bool inserting) {
  registers::ColumnValues v;
  // The code is written on insertion only; an update leaves the stored code as it was.
  if (inserting) v.emplace_back("crmc_code", db::Value(typed_code()));
  v.emplace_back("crmc_desc", db::Value(vb::Trim(txtDesc.Text())));
  // A negative colour is replaced by white, so no negative number is written from here. The event
  // centre paints a row only when its category colour is 0 or more.
  v.emplace_back(
      "crmc_color",
      db::Value(static_cast<long>(cpkColor.BackColor() < 0 ? kNewColour : cpkColor.BackColor())));
  v.emplace_back("crmc_memo", db::Value(vb::Trim(txtMemo.Text())));
  // Only the value 1 counts as ticked; any other state is stored as 0.
  v.emplace_back("crmc_visivel_livre", db::Value(chkEventos_Livre.Value() == 1 ? 1 : 0));
  v.emplace_back("crmc_visivel_os", db::Value(chkEventos_OS.Value() == 1 ? 1 : 0));
  return v;
}

std::vector<std::string> frmCad_CRM_Categoria::invalid_fields() {
  // "AAA" is the one code that is not a number: the category of the where-am-I notes.
  std::vector<std::string> invalid = invalid_numeric_code_and_name(txtCode, txtDesc);
  // Only the complaint about the code is dropped, and only when it comes first in the list. A
  // missing name is still reported for "AAA".
  if (vb::UCase(vb::Trim(txtCode.Text())) == "AAA" && !invalid.empty() &&
      invalid.front() == "Código")
    invalid.erase(invalid.begin());
  return invalid;
}

// Puts back the controls whose state is a colour or a tick, so a new category does not inherit
// them from the row shown before.
void frmCad_CRM_Categoria::reset_untagged() {
  cpkColor.SetBackColor(kNewColour);
  chkEventos_Livre.SetValue(0);
  chkEventos_OS.SetValue(0);
}
