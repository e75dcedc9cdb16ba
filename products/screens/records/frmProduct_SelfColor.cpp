/*
 * Builds a custom colour in a grid and creates a product from it. Form_Load prepares the grid and
 * the list of colorants; rows then come from VoqLoad or from cmdAdicionar_Click, and
 * perBase_Search settles the base. cmdSave_Click checks the entries, asks for confirmation, copies
 * the grid into a NewColour and has the store create it. The result stays in prod_pkey_ and
 * success_ while the form is merely hidden, so the caller can read both after the modal call.
 */
#include "products/screens/records/frmProduct_SelfColor.h"

#include <cmath>

#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "forms/screens/search/Cls_Search_Product.h"
#include "forms/screens/search/picker_grid.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "products/store/self_color_store.h"
#include "security/rights/Cls_Security.h"

namespace products {

namespace {

// These values are also the positions of the items in a grid record, so add_row must add its items
// in this order.
enum Column { kCode, kColorant, kPulses, kKey };

constexpr int kIconQuestion = 5;

db::Connection& conn() { return Session().Connection(); }

// Pulses as the dialog takes them: two decimals, then the whole part.
double pulses_of(double value) { return std::round(value * 100) / 100; }

}  // namespace

frmProduct_SelfColor::frmProduct_SelfColor() : ui::Form("frmProduct_SelfColor") {
  SetCaption("Suvinil SelfColor - Cores Personalizadas");
  perBase.SetCodeWidth(22);
  perBase.SetZeroFill(false);
  txtPulsos.SetFormat("#0");
  txtPulsos.SetAllowNegative(false);
  perBase.Search = [this](std::string& key, bool& found, int mode) {
    perBase_Search(key, found, mode);
  };
  cmdAdicionar.Click = [this] { cmdAdicionar_Click(); };
  cmdRemover.Click = [this] { cmdRemover_Click(); };
  cmdSave.Click = [this] { cmdSave_Click(); };
  cmdClose.Click = [this] { cmdClose_Click(); };
  ui::Placement(grpBase).wide(perBase);
  ui::Placement(grpColorante).wide(cboColorante);
  ui::Placement(grpPulsos).wide(txtPulsos);
  ui::Placement(*this)
      .field(lblLabel, txtDescricao)
      .wide(grpBase)
      .row()
      .field(grpColorante)
      .field(grpPulsos)
      .done()
      .buttons({cmdAdicionar, cmdRemover})
      .wide(rptComposicao)
      .buttons({cmdSave, cmdClose});
}

void frmProduct_SelfColor::Form_Load() {
  Voq_Proc::CenterForm(*this);
  // With the setting at 1, a colour may be saved without colorants and takes its description from
  // the base. It is read here, so the form must be loaded before a base is looked up.
  base_only_ = Marn_Generic::GetSetting("PROD_SELF_NO_COLORANTE") == "1";
  FormataGrid_Composicao();
  cboColorante.Clear();
  for (const self_color::Colorant& c : self_color::colorants(conn())) {
    cboColorante.AddItem(c.description);
    // The item key ties the entry to its product; cmdAdicionar_Click reads it back, since the
    // entry itself shows only the description.
    cboColorante.SetItemKey(cboColorante.NewIndex(), c.key);
  }
  forms::search::shared_grid_look(rptComposicao);
}

// Empties the grid as well as laying it out, so rows added before Form_Load would be lost.
void frmProduct_SelfColor::FormataGrid_Composicao() {
  rptComposicao.Records().DeleteAll();
  rptComposicao.Columns().DeleteAll();
  rptComposicao.Columns().Add(kCode, "Código", 100, true);
  rptComposicao.Columns().Add(kColorant, "Colorante", 100, true);
  ui::ReportColumn& pulses = rptComposicao.Columns().Add(kPulses, "Pulsos", 100, true);
  pulses.SetAlignment(ui::vbRightJustify);
  pulses.SetHeaderAlignment(ui::vbRightJustify);
  // The product key travels with each row out of sight, and is kept out of the field chooser so
  // that the user cannot bring it up. The duplicate check and the save both read it.
  ui::ReportColumn& key = rptComposicao.Columns().Add(kKey, "", 0, false);
  key.SetVisible(false);
  key.SetShowInFieldChooser(false);
  rptComposicao.Populate();
}

// Does not refresh the grid: callers add their rows first and then call Populate() once.
void frmProduct_SelfColor::add_row(const std::string& code, const std::string& description,
                                   double pulses, const std::string& key) {
  ui::ReportRecord& r = rptComposicao.Records().Add();
  r.AddItem(db::Value(code));
  r.AddItem(db::Value(description));
  r.AddItem(db::Value(pulses));
  r.AddItem(db::Value(key));
}

// Rows are added to those already in the grid, without the duplicate check made by
// cmdAdicionar_Click. The base goes through the same look-up as a typed code, which fills in its
// description; a sheet without a base leaves the field as it was.
void frmProduct_SelfColor::VoqLoad(const std::string& sheet_key) {
  ui::BusyPointer busy;
  const self_color::LoadedSheet sheet = self_color::load_sheet(conn(), sheet_key);
  for (const auto& c : sheet.colorants) add_row(c.code, c.description, c.pulses, c.key);
  rptComposicao.Populate();
  if (!sheet.base_code.empty()) {
    perBase.SetCode(sheet.base_code);
    perBase.RaiseLookup(ui::kLookupCode);
  }
}

void frmProduct_SelfColor::perBase_Search(std::string& key, bool& found, int mode) {
  if (mode == ui::kLookupSearch) {
    Cls_Search_Product search;
    if (!search.ShowSearch(false, false, true, true) || search.ProductKey().empty()) return;
    const std::optional<self_color::Colorant> p =
        self_color::product_by_key(conn(), search.ProductKey());
    perBase.SetCode(p ? p->code : std::string());
    perBase.SetDescription(p ? p->description : std::string());
    key = search.ProductKey();
    // The description is the sign of a valid base: one that is missing or has a blank description
    // counts as not found, and cmdSave_Click tests the same text.
    found = !perBase.Description().empty();
    if (found) Voq_Proc::SafeSetFocus(&txtPulsos);
  } else if (mode == ui::kLookupCode) {
    const std::optional<self_color::Colorant> p =
        self_color::product_by_code(conn(), vb::Trim(perBase.Code()));
    perBase.SetDescription(p ? p->description : std::string());
    key = p ? p->key : std::string();
    found = !perBase.Description().empty();
  } else {
    return;
  }
  // Replaces whatever the user typed as the description each time a base is found in this mode.
  if (found && base_only_) txtDescricao.SetText(perBase.Description());
}

int frmProduct_SelfColor::message(const std::string& instruction, const std::string& content,
                                  int buttons, int icon) {
  return Voq_Proc::ShowTaskDialog(&tskDialog, instruction, content, "", core::kAppTitle,
                                  Voq_Proc::kTaskDialogFooter, buttons, icon,
                                  Voq_Proc::kTaskIconInformation);
}

void frmProduct_SelfColor::cmdAdicionar_Click() {
  if (cboColorante.ListIndex() < 0)
    return (void)message("Seleção Inválida", "Selecione o colorante utilizado primeiro.",
                         Voq_Proc::kTaskOk, Voq_Proc::kTaskIconWarning);
  const std::string key = cboColorante.ItemKey(cboColorante.ListIndex());
  // A colorant may appear only once, so changing its pulses means removing the row and adding it
  // again.
  for (int i = 0; i < rptComposicao.Records().Count(); ++i)
    if (rptComposicao.Records().Record(i).Item(kKey).Value().text_or_empty() == key)
      return (void)message("Seleção Inválida", "Este colorante já foi relacionado.",
                           Voq_Proc::kTaskOk, Voq_Proc::kTaskIconWarning);
  // Rounding to two decimals comes before the fraction is cut below: 12.999 becomes 13 and is
  // stored as 13, while 12.99 stays and is stored as 12. An entry of 0.004 rounds to 0 and is
  // refused.
  const double pulses = pulses_of(txtPulsos.Value());
  if (!(pulses > 0))
    return (void)message("Seleção Inválida",
                         "Selecione corretamente a quantidade de pulsos primeiro.",
                         Voq_Proc::kTaskOk, Voq_Proc::kTaskIconWarning);
  // The product is read again for its code, which the list does not hold; if it has gone
  // meanwhile, no row is added.
  const std::optional<self_color::Colorant> c = self_color::product_by_key(conn(), key);
  if (!c) return;
  add_row(c->code, c->description, std::trunc(pulses), c->key);
  rptComposicao.Populate();
}

void frmProduct_SelfColor::cmdRemover_Click() {
  ui::ReportRecord* r = forms::search::first_selected_record(rptComposicao);
  if (r == nullptr) return;
  // RemoveAt needs a position but the selection gives a record, so the row is found by its
  // address. The loop stops there because removal shifts the rows after it.
  for (int i = 0; i < rptComposicao.Records().Count(); ++i)
    if (&rptComposicao.Records().Record(i) == r) {
      rptComposicao.Records().RemoveAt(i);
      break;
    }
  rptComposicao.Populate();
}

void frmProduct_SelfColor::cmdSave_Click() {
  const std::string description = vb::Trim(txtDescricao.Text());
  // The problems are gathered first and handled together, so one attempt covers them all instead
  // of stopping at the first.
  Cls_Security checks;
  if (description.empty())
    checks.AddPendencia("É obrigatório especificar uma descrição para a cor personalizada.", 2);
  if (perBase.Description().empty())
    checks.AddPendencia("É obrigatório especificar a base utilizada.", 2);
  if (!base_only_ && rptComposicao.Records().Count() == 0)
    checks.AddPendencia(
        "É obrigatório especificar um ou mais colorantes usado na composição da cor.", 2);
  if (checks.CountPendencias() > 0) {
    std::string event;
    checks.VerifyPendencias("", "", "", event);
    return;
  }
  if (message("Cor Personalizada", "Confirma criação desta cor personalizada?",
              Voq_Proc::kTaskYesNo, kIconQuestion) != Voq_Proc::kTaskYes)
    return;
  self_color::NewColour colour;
  colour.description = description;
  colour.user = Session().UserKey;
  for (int i = 0; i < rptComposicao.Records().Count(); ++i) {
    const ui::ReportRecord& r = rptComposicao.Records().Record(i);
    // Pulses are saved as whole numbers; a fraction in the row is dropped here, so 2.5 would be
    // saved as 2.
    colour.colorants.push_back({r.Item(kKey).Value().text_or_empty(),
                                static_cast<long>(r.Item(kPulses).Value().to_double())});
  }
  std::optional<std::string> key;
  {
    ui::BusyPointer busy;
    // The base is read again from the code now in the field, so the key saved belongs to a product
    // that still exists.
    const std::optional<self_color::Colorant> base =
        self_color::product_by_code(conn(), vb::Trim(perBase.Code()));
    if (!base) {
      ui::MsgBox("É obrigatório especificar a base utilizada.", ui::vbExclamation, core::kAppTitle);
      return;
    }
    colour.base_key = base->key;
    key = self_color::create(conn(), colour);
  }
  // Without a key the form stays open with its entries intact, and the user can try again or give
  // up.
  if (!key) {
    ui::MsgBox(
        "Não foi possível criar o produto. O módulo Suvinil SelfColor não está corretamente "
        "implantado.",
        ui::vbExclamation, core::kAppTitle);
    return;
  }
  prod_pkey_ = *key;
  success_ = true;
  Hide();
}

// Clears both results, so a caller cannot mistake an earlier success for this one.
void frmProduct_SelfColor::cmdClose_Click() {
  prod_pkey_.clear();
  success_ = false;
  Hide();
}

}  // namespace products
