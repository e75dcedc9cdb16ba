// The employee card's contract members that load, check, save and delete the employee.
#include <cmath>
#include <cstdio>
#include <fstream>

#include "core/data/marn_generic_error.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "core/text/marn_generic_validators.h"
#include "core/text/voq_proc_text.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "registers/common/finance_register_support.h"
#include "registers/employee/employee_lookups.h"
#include "registers/screens/employee/frmEmployee.h"

namespace registers {
namespace {

constexpr const char* kPhotoUnreadable =
    "Não foi possível gravar a foto do colaborador: o arquivo da imagem não pôde ser lido.";

struct TextColumn {
  const char* column;
  ui::TextBox frmEmployee::*box;
  bool trim_on_load;
};

// The text boxes of the card and the columns they show.
const TextColumn kTextBoxes[] = {
    {"empl_numero_matricula", &frmEmployee::txtMatricula, true},
    {"empl_desc", &frmEmployee::txtDesc, true},
    {"empl_alia", &frmEmployee::txtAlia, true},
    {"empl_exte", &frmEmployee::txtExte, true},
    {"empl_ramal_1", &frmEmployee::txtRamal_1, true},
    {"empl_ramal_2", &frmEmployee::txtRamal_2, true},
    {"empl_email_comercial", &frmEmployee::txtEmail_Comercial, true},
    {"empl_natural_de", &frmEmployee::txtNaturalidade, true},
    {"empl_moth_name", &frmEmployee::txtMoth_Name, false},
    {"empl_fath_name", &frmEmployee::txtFath_Name, false},
    {"empl_phon", &frmEmployee::txtPhon, true},
    {"empl_fax", &frmEmployee::txtFax, true},
    {"empl_mobi", &frmEmployee::txtMobi, false},
    {"empl_inet_mail", &frmEmployee::txtInet_Mail, true},
    {"empl_inet_addr", &frmEmployee::txtInet_Addr, true},
    {"empl_adrr", &frmEmployee::txtAdrr, true},
    {"empl_numb", &frmEmployee::txtNumb, true},
    {"empl_comp", &frmEmployee::txtComp, true},
    {"empl_neib", &frmEmployee::txtNeib, true},
    {"empl_city", &frmEmployee::txtCity, true},
    {"empl_coun", &frmEmployee::txtCoun, true},
    {"empl_zip", &frmEmployee::txtZip, true},
    {"empl_caracteristicas_fisicas", &frmEmployee::txtCaracteristicas, true},
    {"empl_memo", &frmEmployee::txtMemo, false},
    {"empl_docu_01", &frmEmployee::txtDocu_01, true},
    {"empl_docu_02", &frmEmployee::txtDocu_02, true},
    {"empl_docu_03", &frmEmployee::txtDocu_03, true},
    {"empl_docu_04", &frmEmployee::txtDocu_04, true},
    {"empl_rg_emissor", &frmEmployee::txtRG_Emissor, true},
    {"empl_carteira_reservista", &frmEmployee::txtRservista, true},
    {"empl_titulo_eleitor", &frmEmployee::txtTituloEleitor, true},
    {"empl_titulo_eleitor_zona", &frmEmployee::txtTituloEleitor_Zona, true},
    {"empl_titulo_eleitor_secao", &frmEmployee::txtTituloEleitor_Secao, true},
    {"empl_cnh_numero", &frmEmployee::txtCNH, true},
    {"empl_cnh_categorias", &frmEmployee::txtCNH_Categorias, true},
    {"empl_pis_numero", &frmEmployee::txtPIS, true},
    {"empl_agen", &frmEmployee::txtAgen, false},
    {"empl_acco", &frmEmployee::txtAcco, false},
    {"empl_jornada_extenso", &frmEmployee::txtJornada_Extenso, true},
    {"empl_periculosidade", &frmEmployee::txtPericulosidade, true},
};

struct DateColumn {
  const char* column;
  ui::DatePicker frmEmployee::*picker;
};
const DateColumn kDatePickers[] = {
    {"empl_admi_date", &frmEmployee::dtpAdmi_Date},
    {"empl_data_desligamento", &frmEmployee::dtpDesligamento},
    {"empl_birt_date", &frmEmployee::dtpBirt_Date},
    {"empl_pis_data_cadastro", &frmEmployee::dtpPIS},
    {"empl_fgts_opcao", &frmEmployee::dtpFGTS_Opcao},
    {"empl_fgts_retratacao", &frmEmployee::dtpFGTS_Retratacao},
};

struct TimeColumn {
  const char* column;
  ui::TextBox frmEmployee::*box;
};
const TimeColumn kTimeBoxes[] = {
    {"empl_in___time", &frmEmployee::txtIn_Time},
    {"empl_out__time", &frmEmployee::txtOut_Time},
    {"empl_lunc_out__time", &frmEmployee::txtLunc_Out_Time},
    {"empl_lunc_in___time", &frmEmployee::txtLunc_In_Time},
};

struct KeyedCombo {
  const char* column;
  ui::ComboBox frmEmployee::*combo;
};
const KeyedCombo kKeyedCombos[] = {
    {"empl_posi_fkey", &frmEmployee::cboPosition},
    {"empl_nati_fkey", &frmEmployee::cboNationality},
    {"empl_ilev_fkey", &frmEmployee::cboInstruction},
    {"empl_mars_fkey", &frmEmployee::cboMarital},
};

// Selects the entry that carries the key, compared trimmed and without regard to case; none
// when no entry carries it.
void select_by_key(ui::ComboBox& combo, const std::string& key) {
  combo.SetListIndex(-1);
  const std::string wanted = vb::UCase(vb::Trim(key));
  if (wanted.empty()) return;
  for (int i = 0; i < combo.ListCount(); ++i) {
    if (vb::UCase(vb::Trim(ui::key_of(combo, i))) == wanted) {
      combo.SetListIndex(i);
      return;
    }
  }
}

void select_by_text(ui::ComboBox& combo, const std::string& text) {
  combo.SetListIndex(-1);
  for (int i = 0; i < combo.ListCount(); ++i) {
    if (vb::UCase(combo.List(i)) == vb::UCase(text)) {
      combo.SetListIndex(i);
      return;
    }
  }
}

// A stored fraction of a day as the card shows it, rounded to the second ("12:00:00").
std::string time_text(double fraction) {
  long seconds = std::lround(fraction * 86400.0) % 86400;
  if (seconds < 0) seconds += 86400;
  char text[16];
  std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", seconds / 3600, seconds / 60 % 60,
                seconds % 60);
  return text;
}

// A typed time as the fraction of a day the card stores: the single-precision value to seven
// significant digits, as the stored times always were; zero for a text that is no time.
double time_value(const std::string& text) {
  if (!vb::IsDate(db::Value(text))) return 0.0;
  const vb::DateTime d = vb::CDate(db::Value(text));
  const float fraction = static_cast<float>(static_cast<double>(d.time_micros()) / 86400e6);
  char digits[32];
  std::snprintf(digits, sizeof digits, "%.7g", static_cast<double>(fraction));
  return std::strtod(digits, nullptr);
}

std::optional<vb::Bytes> read_photo_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  vb::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

}  // namespace

bool frmEmployee::VoqLoad() {
  std::optional<EmployeeRecord> r;
  try {
    r = store_.load(sCurrentKey);
    if (r) {
      sCurrentKey = r->pkey;
      show_record(*r);
    }
  } catch (...) {
    Marn_Generic::HandleError(true, true, "frmEmployee.VoqLoad()");
  }
  Voq_Proc::SafeSetFocus(ActiveControl());
  return r.has_value();
}

void frmEmployee::show_record(const EmployeeRecord& r) {
  optAtivo.SetValue(!r.inativo);
  optInativo.SetValue(r.inativo);
  txtCode.SetText(r.code);
  for (const TextColumn& t : kTextBoxes) {
    const std::string value = r.text(t.column);
    (this->*t.box).SetText(t.trim_on_load ? vb::Trim(value) : value);
  }
  for (const KeyedCombo& k : kKeyedCombos) select_by_key(this->*k.combo, r.key(k.column));
  const std::string state = vb::Trim(r.key("empl_stat"));
  select_by_text(cboStat, state);
  select_by_text(cboTipoSangue, vb::Trim(r.text("empl_tipo_sanguineo")));
  cboEmpreitada.SetText(vb::Trim(r.text("empl_projeto")));
  const std::string sex = vb::Trim(r.text("empl_sex"));
  if (!sex.empty()) {
    optSex1.SetValue(sex == "1");
    optSex0.SetValue(sex != "1");
  }
  const long type = static_cast<long>(vb::Val(r.text("empl_type_sala")));
  optType0.SetValue(type == 0);
  optType1.SetValue(type == 1);
  optType2.SetValue(type == 2);
  for (const DateColumn& d : kDatePickers) (this->*d.picker).SetValue(r.date(d.column));
  for (const TimeColumn& t : kTimeBoxes) (this->*t.box).SetText(time_text(r.time(t.column)));
  txtBase_Sala.SetText(vb::Format(r.base_sala, "Standard"));
  txtDepe_Qty.SetText(std::to_string(r.depe_qty));
  perDepto.SetCode(vb::Mid(r.key("empl_dept_fkey"), 6, 3));
  perDepto.RaiseLookup(ui::kLookupCode);
  if (r.key("empl_bank_fkey").empty()) {
    perBank.ClearField();
  } else {
    perBank.SetCode(vb::Mid(r.key("empl_bank_fkey"), 3, 3));
    perBank.RaiseLookup(ui::kLookupCode);
  }
  const std::string acco = vb::Trim(r.key("empl_acco_fkey"));
  if (acco.empty()) {
    panCentroCusto.SetCaption("");
  } else {
    const std::string cls = vb::Trim(r.acco_classificacao);
    panCentroCusto.SetCaption((cls.empty() ? vb::Trim(r.acco_code) : cls) + " - " +
                              vb::Trim(r.acco_desc));
  }
  panCentroCusto.SetTag(acco);
  show_photo(r.photo);
  histories_ = r.histories;
  show_histories();
}

bool frmEmployee::VoqLoadField() {
  bool found = false;
  if (ActiveControl() == &txtCode) {
    std::string code, name;
    found = employee_lookups::employee_code_and_name(sFieldKey, code, name);
    if (found && ActiveControl() == &txtCode) {
      txtCode.SetText(code);
      txtDesc.SetText(name);
    }
  }
  Voq_Proc::SafeSetFocus(ActiveControl());
  return found;
}

bool frmEmployee::VoqBeforeAction(const std::string& sAction) {
  txtCode.SetEnabled(true);
  last_action_ = sAction;
  if (sAction == "BNew") {
    optAtivo.SetValue(true);
    for (ui::ComboBox* c : {&cboInstruction, &cboMarital, &cboNationality, &cboPosition, &cboStat})
      c->SetListIndex(-1);
    perBank.ClearField();
    cmdLimpar_Click();
    forget_new_record_state();
  }
  return true;
}

std::string frmEmployee::ValuesValidation() {
  std::vector<std::string> invalid;
  // A blank code would make the key of code "0000000".
  if (vb::Trim(txtCode.Text()).empty()) invalid.push_back("Código");
  if (vb::Trim(txtDesc.Text()).empty()) invalid.push_back("Nome");
  if (vb::Trim(perDepto.Description()).empty()) invalid.push_back("Departamento");
  if (cboPosition.ListIndex() < 0) invalid.push_back("Cargo");
  const std::string cpf = vb::Trim(txtDocu_01.Text());
  if (!cpf.empty() && !Marn_Generic::IsValidCPF(db::Value(cpf))) invalid.push_back("CPF Inválido");
  return validation_message(invalid);
}

EmployeeRecord frmEmployee::record_from_card() const {
  EmployeeRecord r;
  r.code = txtCode.Text();
  r.inativo = optInativo.Value();
  for (const TextColumn& t : kTextBoxes) r.texts[t.column] = vb::Trim((this->*t.box).Text());
  r.texts["empl_tipo_sanguineo"] = cboTipoSangue.Text();
  r.texts["empl_projeto"] = vb::Trim(cboEmpreitada.Text());
  r.texts["empl_sex"] = optSex0.Value() ? "0" : "1";
  r.texts["empl_type_sala"] = optType0.Value() ? "0" : optType1.Value() ? "1" : "2";
  for (const KeyedCombo& k : kKeyedCombos) r.keys[k.column] = ui::selected_key(this->*k.combo);
  r.keys["empl_stat"] = cboStat.ListIndex() >= 0 ? cboStat.Text() : "";
  r.keys["empl_dept_fkey"] =
      Session().CompanyCode + Session().SiteCode + Voq_Proc::ZeroFill(vb::Trim(perDepto.Code()), 3);
  r.keys["empl_bank_fkey"] =
      perBank.Description().empty() ? "" : Session().CompanyCode + vb::Trim(perBank.Code());
  r.keys["empl_acco_fkey"] = vb::Trim(panCentroCusto.Tag());
  for (const DateColumn& d : kDatePickers) r.dates[d.column] = (this->*d.picker).Value();
  for (const TimeColumn& t : kTimeBoxes) r.times[t.column] = time_value((this->*t.box).Text());
  const std::string sala = vb::Trim(txtBase_Sala.Text());
  r.base_sala = vb::IsNumeric(db::Value(sala)) ? vb::CCur(db::Value(sala)) : vb::Currency();
  r.depe_qty = static_cast<long>(vb::Val(txtDepe_Qty.Text()));
  r.histories = histories_;
  return r;
}

bool frmEmployee::VoqSave() {
  EmployeeRecord r = record_from_card();
  const std::string mark = imgFoto.Tag();
  if (mark == kRemovePhoto) {
    r.photo_change = PhotoChange::Remove;
  } else if (!mark.empty()) {
    r.photo = pending_photo_ ? pending_photo_ : read_photo_file(mark);
    if (!r.photo) {
      ui::MsgBox(kPhotoUnreadable, ui::vbExclamation, Voq_Proc::kMessageTitle);
      return false;
    }
    r.photo_change = PhotoChange::Store;
  }
  std::string written;
  try {
    written = store_.save(sCurrentKey, r);
  } catch (...) {
    Marn_Generic::HandleError(true, true, "frmEmployee.VoqSave()");
    return false;
  }
  if (written.empty()) return false;
  // The card now stands for the employee written, and the photo went with it.
  sCurrentKey = written;
  if (r.photo_change != PhotoChange::Keep) {
    imgFoto.SetTag("");
    pending_photo_.reset();
  }
  return true;
}

bool frmEmployee::VoqDelete() {
  try {
    return store_.remove(sCurrentKey);
  } catch (...) {
    Marn_Generic::HandleError(true, true, "frmEmployee.VoqDelete()");
    return false;
  }
}

}  // namespace registers
