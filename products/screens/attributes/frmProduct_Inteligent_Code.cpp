#include "products/screens/attributes/frmProduct_Inteligent_Code.h"

#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/ui/utf8.h"
#include "platform/vb/strings.h"
#include "products/attributes/Cls_Zevaduzize.h"
#include "products/attributes/attribute_hooks.h"
#include "products/attributes/attribute_store.h"
#include "products/codes/code_rights.h"

namespace products::attributes {
namespace {

constexpr const char* kForm = "frmProduct_Inteligent_Code";

void warn(const std::string& text) { ui::MsgBox(text, ui::vbExclamation, core::kAppTitle); }
bool ask(const std::string& text) {
  return ui::MsgBox(text, ui::vbYesNo | ui::vbQuestion, core::kAppTitle) == ui::vbYes;
}

// The key in the list's last column of the selected item; empty without one.
std::string selected_key(ui::ListView& list) {
  ui::ListItem* item = list.SelectedItem();
  return item ? item->SubItems(list.ColumnCount() - 1) : std::string();
}

void select_key(ui::ListView& list, const std::string& key) {
  if (key.empty()) return;
  for (int i = 1; i <= list.ItemCount(); ++i) {
    if (list.Item(i).SubItems(list.ColumnCount() - 1) == key) list.SetSelectedItem(&list.Item(i));
  }
}

void report_view(ui::ListView& list, std::initializer_list<std::pair<const char*, int>> columns) {
  list.SetView(ui::lvwReport);
  list.SetFullRowSelect(true);
  for (const auto& [caption, width] : columns) list.AddColumn(-1, {}, caption, width);
}

}  // namespace

frmProduct_Inteligent_Code::frmProduct_Inteligent_Code() : ui::Form("frmProduct_Inteligent_Code") {
  SetCaption("Definição de estrutura para Código Inteligente de Produto Composto");
  tabZevaduzize.SetTabCaption(0, "Definição de Grupos e Atributos");
  tabZevaduzize.SetTabCaption(1, "Relação Grupos x Atributos");
  tabZevaduzize.SetTabCaption(2, "Valores de Atributos");
  txtGroup_Name.SetMaxLength(60);
  txtAtt_Name.SetMaxLength(60);
  txtAtt_Size.SetFormat("0");
  txtAtt_Size.SetValue(1);
  txtValor.SetMaxLength(60);
  report_view(lvwGrupos, {{"Nome", 3600}, {"Pkey", 0}});
  report_view(lvwAtributos, {{"Nome", 3000}, {"Tamanho", 900}, {"Pkey", 0}});
  report_view(lvwAtt_Disponivel, {{"Nome", 3000}, {"Pkey", 0}});
  report_view(lvwAtt_Adicionado, {{"Nome", 3000}, {"patd_pkey", 0}});
  report_view(lvwValues, {{"Código", 900}, {"Valor", 3000}, {"Ativo", 700}, {"Pkey", 0}});
  tabZevaduzize.TabClick = [this](int) { tabZevaduzize_Click(); };
  auto on_enter = [](ui::Control& c, std::function<void()> handler) {
    c.KeyPress = [handler = std::move(handler)](int& key) {
      if (key == 13) handler();
    };
  };
  on_enter(txtGroup_Name, [this] { txtGroup_Name_Enter(); });
  on_enter(txtAtt_Name, [this] { txtAtt_Name_Enter(); });
  on_enter(txtAtt_Size, [this] { txtAtt_Size_Enter(); });
  on_enter(txtCodigo, [this] { txtCodigo_Enter(); });
  on_enter(txtValor, [this] { txtValor_Enter(); });
  lvwGrupos.DblClick = [this] { lvwGrupos_DblClick(); };
  lvwAtributos.DblClick = [this] { lvwAtributos_DblClick(); };
  lvwValues.DblClick = [this] { lvwValues_DblClick(); };
  lvwAtt_Disponivel.DblClick = [this] {
    if (cmdAdd.Enabled()) cmdAdd_Click();
  };
  lvwAtt_Adicionado.DblClick = [this] {
    if (cmdRemove.Enabled()) cmdRemove_Click();
  };
  cmdGroup_UP.Click = [this] { cmdGroup_Move(true); };
  cmdGroup_Down.Click = [this] { cmdGroup_Move(false); };
  cmdTestar_Codigo.Click = [this] { cmdTestar_Codigo_Click(); };
  cboGrupos.Click = [this] { cboGrupos_Click(); };
  cmdAdd.Click = [this] { cmdAdd_Click(); };
  cmdRemove.Click = [this] { cmdRemove_Click(); };
  cmdAtt_UP.Click = [this] { cmdAtt_Move(true); };
  cmdAtt_Down.Click = [this] { cmdAtt_Move(false); };
  cboAtributos.Click = [this] { cboAtributos_Click(); };
  cmdAtivar_Atributo.Click = [this] { cmdAtivar_Atributo_Click(); };
  cmdRenomear_Atributo.Click = [this] { cmdRenomear_Atributo_Click(); };
  cmdCancelar.Click = [this] { Unload(); };

  ui::Placement form(*this);
  form.wide(tabZevaduzize).buttons({cmdCancelar});
  ui::Placement groups(tabZevaduzize, 0);
  groups.field("Grupo de Atributos:", txtGroup_Name).wide(lvwGrupos);
  groups.buttons({cmdGroup_UP, cmdGroup_Down});
  groups.row().field("Atributos:", txtAtt_Name).field("Tamanho:", txtAtt_Size);
  groups.wide(lvwAtributos).buttons({cmdTestar_Codigo});
  ui::Placement members(tabZevaduzize, 1);
  members.field("Grupo de Atributos:", cboGrupos);
  members.field("Atributos Disponíveis:", lvwAtt_Disponivel);
  members.buttons({cmdAdd, cmdRemove});
  members.field("Atributos Adicionados:", lvwAtt_Adicionado);
  members.buttons({cmdAtt_UP, cmdAtt_Down});
  ui::Placement values(tabZevaduzize, 2);
  values.field("Atributo:", cboAtributos).field(lblTamanho);
  values.row().field("Código:", txtCodigo).field("Valor:", txtValor);
  values.wide(lvwValues).buttons({cmdRenomear_Atributo, cmdAtivar_Atributo});
}

void frmProduct_Inteligent_Code::Form_Load() {
  Voq_Proc::CenterForm(*this);
  Load_Groups("");
  Load_Attributes();
}

bool frmProduct_Inteligent_Code::may_change(codes::Change change) {
  return codes::may(kForm, change);
}

void frmProduct_Inteligent_Code::Load_Groups(const std::string& key) {
  lvwGrupos.ClearItems();
  for (const Group& g : groups()) lvwGrupos.AddItem(-1, {}, g.name).SetSubItems(1, g.key);
  select_key(lvwGrupos, key);
}

void frmProduct_Inteligent_Code::Load_Attributes() {
  lvwAtributos.ClearItems();
  for (const Definition& d : definitions()) {
    ui::ListItem& item = lvwAtributos.AddItem(-1, {}, d.name);
    item.SetSubItems(1, std::to_string(d.code_size));
    item.SetSubItems(2, d.key);
  }
}

void frmProduct_Inteligent_Code::Load_Values(const std::string& attribute) {
  lvwValues.ClearItems();
  for (const Value& v : values_of(attribute)) {
    ui::ListItem& item = lvwValues.AddItem(-1, {}, v.code);
    item.SetSubItems(1, v.name);
    item.SetSubItems(2, v.inactive && !*v.inactive ? "SIM" : "NÃO");
    item.SetSubItems(3, v.key);
  }
}

void frmProduct_Inteligent_Code::Load_Added_Attributes(const std::string& group,
                                                       const std::string& select_key_text) {
  lvwAtt_Adicionado.ClearItems();
  for (const Definition& d : group_definitions(group))
    lvwAtt_Adicionado.AddItem(-1, {}, d.name).SetSubItems(1, d.key);
  select_key(lvwAtt_Adicionado, select_key_text);
}

void frmProduct_Inteligent_Code::Load_Available_Attributes(const std::string& group) {
  lvwAtt_Disponivel.ClearItems();
  for (const Definition& d : definitions_outside(group))
    lvwAtt_Disponivel.AddItem(-1, {}, d.name).SetSubItems(1, d.key);
}

void frmProduct_Inteligent_Code::Load_Group_Attributes(const std::string& group) {
  Load_Added_Attributes(group, "");
  Load_Available_Attributes(group);
}

std::string frmProduct_Inteligent_Code::chosen_group() const {
  return vb::Trim(vb::Right(cboGrupos.Text(), 50));
}

std::string frmProduct_Inteligent_Code::chosen_attribute() const {
  const std::string tail = vb::Trim(vb::Right(cboAtributos.Text(), 50));
  return tail.empty() ? tail : tail.substr(0, tail.size() - 1);
}

int frmProduct_Inteligent_Code::chosen_code_size() const {
  const std::string text = cboAtributos.Text();
  return text.empty() ? 0 : text.back() - '0';
}

void frmProduct_Inteligent_Code::tabZevaduzize_Click() {
  if (tabZevaduzize.Tab() == 1) {
    cboGrupos.Clear();
    for (const Group& g : groups()) cboGrupos.AddItem(g.name + std::string(200, ' ') + g.key);
    const bool any = cboGrupos.ListCount() > 0;
    for (ui::CommandButton* b : {&cmdAdd, &cmdRemove, &cmdAtt_UP, &cmdAtt_Down}) b->SetEnabled(any);
    if (any) cboGrupos.SetListIndex(0);
  } else if (tabZevaduzize.Tab() == 2) {
    cboAtributos.Clear();
    for (const Definition& d : definitions())
      cboAtributos.AddItem(d.name + std::string(100, ' ') + d.key + std::to_string(d.code_size));
    if (cboAtributos.ListCount() > 0) cboAtributos.SetListIndex(0);
  }
}

void frmProduct_Inteligent_Code::txtGroup_Name_Enter() {
  const std::string name = vb::Trim(txtGroup_Name.Text());
  if (name.empty()) return;
  Cls_Zevaduzize_Group store;
  if (store.Exist_Group(name)) {
    warn("O código especificado já existe!");
    Voq_Proc::SafeSetFocus(&txtGroup_Name);
    return;
  }
  if (!may_change(codes::Change::Insert)) return;
  if (store.Add(txtGroup_Name.Text())) {
    Load_Groups("");
    txtGroup_Name.SetText("");
    Voq_Proc::SafeSetFocus(&txtGroup_Name);
  }
}

void frmProduct_Inteligent_Code::lvwGrupos_DblClick() {
  ui::ListItem* item = lvwGrupos.SelectedItem();
  if (!item) return;
  if (!ask("Confirma exclusão do grupo <" + vb::UCase(item->Text()) + "> ?")) return;
  if (!may_change(codes::Change::Delete)) return;
  if (Cls_Zevaduzize_Group().Delete(item->SubItems(1))) Load_Groups("");
}

void frmProduct_Inteligent_Code::cmdGroup_Move(bool up) {
  const std::string key = selected_key(lvwGrupos);
  if (key.empty() || !may_change(codes::Change::Edit)) return;
  Cls_Zevaduzize_Group store;
  if (up ? store.UP_Order(key) : store.DOWN_Order(key)) Load_Groups(key);
}

void frmProduct_Inteligent_Code::txtAtt_Name_Enter() {
  const std::string name = vb::Trim(txtAtt_Name.Text());
  if (name.empty()) return;
  txtAtt_Name.SetText(name);
  Voq_Proc::SafeSetFocus(&txtAtt_Size);
}

void frmProduct_Inteligent_Code::txtAtt_Size_Enter() {
  const std::string name = vb::Trim(txtAtt_Name.Text());
  if (name.empty()) return;
  const double size = txtAtt_Size.Value();
  if (size < 1 || size > 4) {
    warn("O tamanho deve estar entre 1 e 4.");
    Voq_Proc::SafeSetFocus(&txtAtt_Size);
    return;
  }
  Cls_Zevaduzize_Att store;
  if (store.Exist_Att(name)) {
    warn("O atributo especificado já existe!");
    Voq_Proc::SafeSetFocus(&txtAtt_Name);
    return;
  }
  if (!may_change(codes::Change::Insert)) return;
  if (store.Add(txtAtt_Name.Text(), static_cast<int>(size))) {
    Load_Attributes();
    txtAtt_Name.SetText("");
    txtAtt_Size.SetValue(1);
    Voq_Proc::SafeSetFocus(&txtAtt_Name);
  }
}

void frmProduct_Inteligent_Code::lvwAtributos_DblClick() {
  ui::ListItem* item = lvwAtributos.SelectedItem();
  if (!item) return;
  if (!ask("Confirma exclusão do atributo <" + vb::UCase(item->Text()) + "> ?")) return;
  if (!may_change(codes::Change::Delete)) return;
  if (Cls_Zevaduzize_Att().Delete(item->SubItems(2))) Load_Attributes();
}

// The attribute-driven technical sheet of production tries the structure.
void frmProduct_Inteligent_Code::cmdTestar_Codigo_Click() { attribute_test()(); }

void frmProduct_Inteligent_Code::cboGrupos_Click() {
  if (cboGrupos.ListIndex() < 0) return;
  Load_Group_Attributes(chosen_group());
}

void frmProduct_Inteligent_Code::cmdAdd_Click() {
  const std::string attribute = selected_key(lvwAtt_Disponivel);
  if (attribute.empty() || !may_change(codes::Change::Edit)) return;
  const std::string group = chosen_group();
  if (Cls_Zevaduzize_Group().Add_Relationship(group, attribute)) Load_Group_Attributes(group);
}

void frmProduct_Inteligent_Code::cmdRemove_Click() {
  const std::string attribute = selected_key(lvwAtt_Adicionado);
  if (attribute.empty() || !may_change(codes::Change::Edit)) return;
  const std::string group = chosen_group();
  if (Cls_Zevaduzize_Group().Delete_Relationship(group, attribute)) Load_Group_Attributes(group);
}

void frmProduct_Inteligent_Code::cmdAtt_Move(bool up) {
  const std::string attribute = selected_key(lvwAtt_Adicionado);
  if (attribute.empty() || !may_change(codes::Change::Edit)) return;
  const std::string group = chosen_group();
  Cls_Zevaduzize_Group store;
  if (up ? store.UP_Order_Relationship(group, attribute)
         : store.DOWN_Order_Relationship(group, attribute))
    Load_Added_Attributes(group, attribute);
}

void frmProduct_Inteligent_Code::cboAtributos_Click() {
  if (cboAtributos.ListIndex() < 0) return;
  Load_Values(chosen_attribute());
  const int size = chosen_code_size();
  lblTamanho.SetCaption("Tamanho: " + std::to_string(size));
  txtCodigo.SetMaxLength(size);
  txtCodigo.SetText(std::string(static_cast<std::size_t>(std::max(size, 0)), '0'));
}

void frmProduct_Inteligent_Code::txtCodigo_Enter() {
  txtCodigo.SetText(vb::Trim(txtCodigo.Text()));
  const int size = chosen_code_size();
  if (ui::utf8::length(txtCodigo.Text()) == size) {
    Voq_Proc::SafeSetFocus(&txtValor);
  } else {
    warn("O tamanho do código deve ser [" + std::to_string(size) + "]");
  }
}

void frmProduct_Inteligent_Code::txtValor_Enter() {
  const std::string value = vb::Trim(txtValor.Text());
  if (value.empty() || cboAtributos.ListIndex() < 0) return;
  const int size = chosen_code_size();
  if (ui::utf8::length(txtCodigo.Text()) != size) {
    warn("O tamanho do código deve ser [" + std::to_string(size) + "]");
    return;
  }
  const std::string attribute = chosen_attribute();
  Cls_Zevaduzize_Att store;
  if (store.Exist_Value(attribute, value)) {
    warn("O atributo especificado já existe!");
    Voq_Proc::SafeSetFocus(&txtValor);
    return;
  }
  if (!may_change(codes::Change::Insert)) return;
  if (store.Add_Value(attribute, txtCodigo.Text(), txtValor.Text())) {
    Load_Values(attribute);
    txtCodigo.SetText("");
    txtValor.SetText("");
    Voq_Proc::SafeSetFocus(&txtCodigo);
  }
}

// A value is deleted only after the user confirms, as groups and attributes are.
void frmProduct_Inteligent_Code::lvwValues_DblClick() {
  ui::ListItem* item = lvwValues.SelectedItem();
  if (!item) return;
  if (!ask("Confirma exclusão do valor <" + vb::UCase(item->SubItems(1)) + "> ?")) return;
  if (!may_change(codes::Change::Delete)) return;
  if (Cls_Zevaduzize_Att().Delete_Value(item->SubItems(3))) Load_Values(chosen_attribute());
}

void frmProduct_Inteligent_Code::cmdAtivar_Atributo_Click() {
  ui::ListItem* item = lvwValues.SelectedItem();
  if (!item) return;
  const std::string key = item->SubItems(3);
  const bool inactive = value_inactive(key);
  if (!ask(std::string("Deseja ") + (inactive ? " ATIVAR " : " INATIVAR ") +
           " este valor de atributo?"))
    return;
  if (!may_change(codes::Change::Edit)) return;
  set_value_inactive(key, item->SubItems(1), !inactive);
  Load_Values(chosen_attribute());
}

void frmProduct_Inteligent_Code::cmdRenomear_Atributo_Click() {
  ui::ListItem* item = lvwValues.SelectedItem();
  if (!item) return;
  const std::string old_name = item->SubItems(1);
  const std::string answer = vb::Trim(ui::InputBox(
      "Digite o novo nome para o valor de atributo:", "Renomear Valor de Atributo", old_name));
  if (answer.empty() || !may_change(codes::Change::Edit)) return;
  rename_value(item->SubItems(3), old_name, answer);
  Load_Values(chosen_attribute());
}

void show_intelligent_code_editor() {
  frmProduct_Inteligent_Code& f = Forms().get<frmProduct_Inteligent_Code>();
  if (!f.loaded()) f.Load();
  f.Show();
}

}  // namespace products::attributes
