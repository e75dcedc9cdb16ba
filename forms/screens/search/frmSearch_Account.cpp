#include "forms/screens/search/frmSearch_Account.h"

#include "core/data/marn_generic_data.h"
#include "core/data/marn_generic_error.h"
#include "core/data/recordset_fields.h"
#include "core/screens/forms/marn_generic_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search_Customer.h"
#include "forms/screens/search/generic_search.h"
#include "forms/search/title_search_store.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

frmSearch_Account::frmSearch_Account() : ui::Form("frmSearch_Account") {
  SetCaption("Localização de Títulos");
  SetKeyPreview(true);
  txtCust_Code.SetMaxLength(6);
  for (const char* key : {"Company", "Open", "Closed", "Item", "Edit"}) imlExplorer.Add(-1, key);
  tvwExplorer.SetIcons(&imlExplorer);

  ui::Placement criteria(fraCriterios);
  criteria.row().field(chkCust, txtCust_Code).field(panCust_Desc);
  criteria.row().field(chkDate, dtpBegin).field(lblAte, dtpEnd);
  criteria.row().field(optTodos).field(optPendentes).field(optQuitados);
  ui::Placement form(*this);
  form.wide(fraCriterios).row().field(tvwExplorer).field(lstExplorerDetail);
  form.buttons({cmdUpgrade, cmdClose, cmdCancel});

  cmdUpgrade.Click = [this] {
    ui::BusyPointer busy;
    ClearProducts();
    Voq_Proc::SafeSetFocus(&tvwExplorer);
  };
  cmdClose.Click = [this] { Unload(); };
  cmdCancel.Click = [this] {
    CurrentKey.clear();
    Unload();
  };
  tvwExplorer.NodeClick = [this](ui::Node& node) { node_click(node); };
  tvwExplorer.DblClick = [this] {
    ui::Node* node = tvwExplorer.SelectedItem();
    if (node && node->Children() == 0) Unload();
  };
  txtCust_Code.KeyDown = [this](int& KeyCode, int Shift) { code_key_down(KeyCode, Shift); };
  txtCust_Code.Change = [this] { panCust_Desc.SetCaption(""); };
  chkCust.Click = [this] {
    if (chkCust.Value() == ui::vbChecked) {
      txtCust_Code.SetEnabled(true);
    } else {
      txtCust_Code.SetText("");
      txtCust_Code.SetEnabled(false);
    }
  };
  chkDate.Click = [this] {
    const bool on = chkDate.Value() == ui::vbChecked;
    dtpBegin.SetEnabled(on);
    dtpEnd.SetEnabled(on);
  };
}

void frmSearch_Account::Form_Load() {
  Voq_Proc::CenterForm(*this);
  tvwExplorer.Clear();
  chkCust.SetCaption(payables() ? "&Fornec:" : "&Cliente:");
  lstExplorerDetail.ClearColumns();
  lstExplorerDetail.AddColumn(-1, "", "Característica", 1700);
  lstExplorerDetail.AddColumn(-1, "", "Valor", 3050);
  lstExplorerDetail.SetView(ui::lvwReport);
  const vb::DateTime today = vb::Date();
  dtpBegin.SetValue(today);
  dtpEnd.SetValue(today);
  chkDate.SetValue(ui::vbUnchecked);
  dtpBegin.SetEnabled(false);
  dtpEnd.SetEnabled(false);
  optTodos.SetValue(true);
  chkCust.SetValue(ui::vbChecked);
  txtCust_Code.SetEnabled(true);
  Voq_Proc::SafeSetFocus(&txtCust_Code);
}

void frmSearch_Account::Form_Activate() { Voq_Proc::SafeSetFocus(&tvwExplorer); }

frmSearch_Account::Condition frmSearch_Account::filter_condition() const {
  forms::search::TitleCriteria criteria;
  criteria.payables = payables();
  const std::string code = vb::Trim(txtCust_Code.Text());
  if (!code.empty()) criteria.party = Session().CompanyCode + Voq_Proc::ZeroFill(code, 6);
  if (chkDate.Value() == ui::vbChecked && dtpBegin.Value() && dtpEnd.Value()) {
    criteria.due_from = dtpBegin.Value();
    criteria.due_to = dtpEnd.Value();
  }
  criteria.pending = optPendentes.Value();
  criteria.settled = optQuitados.Value();
  return forms::search::title_condition(criteria);
}

void frmSearch_Account::ClearProducts() {
  tvwExplorer.Clear();
  if (Natureza == 2) LoadReceive();
  if (Natureza == 1) LoadTopay();
}

void frmSearch_Account::LoadReceive() { load_tree(false); }
void frmSearch_Account::LoadTopay() { load_tree(true); }

void frmSearch_Account::load_tree(bool pay) {
  lstExplorerDetail.ClearItems();
  tvwExplorer.Clear();
  // The root stands for the company: its name, the fixed one only for a company without any.
  const std::string company =
      vb::Trim(Marn_Generic::LookupValue("ente_desc", "enterprise", "ente_pkey",
                                         db::Value(Session().CompanyCode))
                   .text_or_empty());
  ui::Node& root = tvwExplorer.Add(nullptr, ui::tvwLast, "ROOT",
                                   company.empty() ? "Trevandolio" : company, "Company");
  root.SetExpanded(true);
  const Condition w = filter_condition();
  db::Recordset rs;
  try {
    rs = forms::search::parties_and_titles(pay, w);
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, "frmSearch_Account.LoadTree()");
    return;
  }
  for (; !rs.EOF_(); rs.MoveNext()) {
    const std::string party_key = "F" + core::text_of(rs, 0);
    ui::Node* party = tvwExplorer.Find(party_key);
    if (!party) {
      party = &tvwExplorer.Add(&root, ui::tvwChild, party_key, core::text_of(rs, 1), "Closed");
    }
    const std::string title_key = party_key + core::text_of(rs, 2);
    if (tvwExplorer.Find(title_key)) continue;
    tvwExplorer.Add(party, ui::tvwChild, title_key, core::text_of(rs, 3), "Item");
  }
}

void frmSearch_Account::node_click(ui::Node& node) {
  lstExplorerDetail.ClearItems();
  // A title hangs under a party under the root.
  const ui::Node* party = node.Parent();
  if (!party || !party->Parent()) return;
  CurrentKey = node.Key().substr(party->Key().size());
  if (payables()) {
    TopayDetail(node);
  } else {
    ReceiveDetail(node);
  }
}

void frmSearch_Account::ReceiveDetail(const ui::Node& node) { show_detail(node, false); }
void frmSearch_Account::TopayDetail(const ui::Node& node) { show_detail(node, true); }

void frmSearch_Account::show_detail(const ui::Node& node, bool pay) {
  lstExplorerDetail.ClearItems();
  const ui::Node* party = node.Parent();
  if (!party) return;
  const std::string key = node.Key().substr(party->Key().size());
  db::Recordset rs;
  try {
    rs = forms::search::title_detail(pay, key);
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, "frmSearch_Account.Detail()");
    return;
  }
  if (rs.EOF_()) return;
  auto date = [&](int i) { return vb::Format(rs.Fields(i).Value(), "dd/mm/yyyy"); };
  auto money = [&](int i) { return vb::Format(rs.Fields(i).Value(), "#,##0.00"); };
  const std::string type = core::text_of(rs, 5);
  const std::pair<const char*, std::string> rows[] = {
      {"Descrição", core::text_of(rs, 0)},
      {"Data de Emissão", date(1)},
      {"Data de Registro", date(2)},
      {"Vencimento", date(3)},
      {"Valor", money(4)},
      {"Valor Líquido", money(6)},
      {"Tipo da Conta", rs.Fields(5).Value().is_null() ? "Não Especificado" : type},
  };
  for (const auto& [caption, value] : rows) {
    lstExplorerDetail.AddItem(-1, "", caption).SetSubItems(1, value);
  }
}

void frmSearch_Account::code_key_down(int& KeyCode, int Shift) {
  (void)Shift;
  if (KeyCode == ui::vbKeyF3) {
    KeyCode = 0;
    search_party();
  } else if (KeyCode == ui::vbKeyReturn) {
    KeyCode = 0;
    txtCust_Code.SetText(Voq_Proc::ZeroFill(txtCust_Code.Text(), 6));
    look_up_party(Session().CompanyCode + txtCust_Code.Text());
  }
}

void frmSearch_Account::search_party() {
  std::string key;
  if (payables()) {
    key = forms::search::show_generic("Distributor", "dist_desc", "dist_pkey");
  } else {
    Cls_Search_Customer search;
    if (search.ShowSearch(false)) key = search.CustomerKey();
  }
  key = vb::Trim(key);
  if (key.empty()) return;
  txtCust_Code.SetText(key.substr(std::min<size_t>(2, key.size())));
  look_up_party(key);
}

void frmSearch_Account::look_up_party(const std::string& party_key) {
  const db::Value name = forms::search::party_name(payables(), party_key);
  panCust_Desc.SetCaption(name.text_or_empty());
  if (!vb::Trim(name.text_or_empty()).empty()) {
    Marn_Generic::MoveFocus(*this, &txtCust_Code, 2);
  } else {
    Voq_Proc::SafeSetFocus(&txtCust_Code);
  }
}
