/*
 * Builds the employee card and drives it between the base form's record commands. The constructor
 * sets limits and tags, wires the handlers and lays out the pages; Form_Load then fills the lists
 * and empties the dates. MasterForm calls back through the overrides: Search sets sCurrentKey
 * before VoqLoad, and VoqAfterAction tidies the card after a save, a new record or a deletion. The
 * histories, the chosen photo's bytes and the temporary picture file are state shared by the
 * handlers, and forget_new_record_state drops them together so that nothing passes from one
 * employee to the next.
 */
#include "registers/screens/employee/frmEmployee.h"

#include <filesystem>
#include <fstream>
#include <random>

#include "core/data/marn_generic_error.h"
#include "core/forms/brazilian_states.h"
#include "core/screens/dialogs/frmFoto.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/masterdata/mod_Cadastro_Codejock.h"
#include "forms/screens/masterdata/register_reports.h"
#include "forms/screens/search/Cls_Search_Acc.h"
#include "forms/screens/search/Cls_Search_Generic.h"
#include "platform/db/literal.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "registers/employee/employee_lookups.h"
#include "registers/screens/cost_centre/frmAccount_Hierarquico.h"

namespace registers {
namespace {

namespace fs = std::filesystem;

// Time boxes use these two colours; the colour number keeps red in its lowest byte, so 255 is full
// red.
constexpr ui::Color kBlack = 0;
constexpr ui::Color kRed = 255;
constexpr const char* kExitWarning = "Hora de Saída Menor Que a de Entrada!";
constexpr const char* kExitQuestion = "Continua Mesmo Assim?";
constexpr const char* kBadPicture =
    "Não foi possível carregar a imagem. Certifique-se de que ela é uma imagem válida do tipo BMP "
    "ou JPG.";

// The first entry is blank on purpose: index 0 stands for "not informed", and both loading the
// form and starting a new record select it.
const char* const kBloodTypes[] = {"", "A+", "A-", "B+", "B-", "AB+", "AB-", "O+", "O-"};

// Clears the list first, so filling it again replaces the entries instead of doubling them. Each
// entry keeps its row's key beside the text.
void fill_keyed(ui::ComboBox& combo, const std::vector<employee_lookups::KeyedText>& rows) {
  combo.Clear();
  for (const auto& row : rows) ui::add_keyed(combo, row.text, row.key);
}

// An empty result means the file could not be opened or read; an empty file gives an empty byte
// list instead, so callers can tell the two apart.
std::optional<vb::Bytes> read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  vb::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

// A file name of its own in the system's temporary folder for the picture shown.
std::string photo_file_name() {
  // Two draws make one 64-bit number: the first fills the upper half and the second is mixed into
  // the lower. Draws of 1 and 2 give 4294967296 + 2, so the file is voqmarn-foto-4294967298.img.
  // The random name keeps two open cards from writing to the same file.
  std::random_device random;
  const std::uint64_t id = (static_cast<std::uint64_t>(random()) << 32) ^ random();
  return (fs::temp_directory_path() / ("voqmarn-foto-" + std::to_string(id) + ".img")).string();
}

}  // namespace

// Everything that does not depend on the database is set here; the lists read from it wait for
// Form_Load.
frmEmployee::frmEmployee() : forms::MasterForm("frmEmployee") {
  SetCaption("Funcionários e Colaboradores");
  struct Field {
    ui::TextBox& box;
    int length;
    const char* tag;
  };
  // Each row refers to the form's own box, so the loop below changes the real controls. The six
  // rows with an empty tag are the inputs that feed the history grids, not fields of the employee
  // record.
  const Field fields[] = {
      {txtCode, 7, "FMUN"},
      {txtDesc, 120, "LMOR"},
      {txtAlia, 15, "MRL"},
      {txtExte, 20, "MRL"},
      {txtRamal_1, 10, "MRL"},
      {txtRamal_2, 10, "MRL"},
      {txtEmail_Comercial, 120, "MRL"},
      {txtMatricula, 20, "MRL"},
      {txtMoth_Name, 40, "MRL"},
      {txtFath_Name, 40, "MRL"},
      {txtNaturalidade, 120, "MRL"},
      {txtPhon, 20, "MRL"},
      {txtFax, 20, "MRL"},
      {txtMobi, 20, "MRL"},
      {txtInet_Mail, 50, "MRL"},
      {txtInet_Addr, 50, "MRL"},
      {txtZip, 9, "MRL"},
      {txtCity, 40, "MRL"},
      {txtNeib, 20, "MRL"},
      {txtAdrr, 40, "MRL"},
      {txtNumb, 10, "MRL"},
      {txtComp, 10, "MRL"},
      {txtCoun, 40, "MRL"},
      {txtCaracteristicas, 0, "MRL"},
      {txtMemo, 0, "MRL"},
      {txtDocu_01, 20, "MRL"},
      {txtDocu_02, 20, "MRL"},
      {txtRG_Emissor, 10, "MRL"},
      {txtDocu_03, 20, "MRL"},
      {txtRservista, 20, "MRL"},
      {txtTituloEleitor, 20, "MRL"},
      {txtTituloEleitor_Zona, 20, "MRL"},
      {txtTituloEleitor_Secao, 20, "MRL"},
      {txtDocu_04, 10, "MRL"},
      {txtCNH, 20, "MRL"},
      {txtCNH_Categorias, 20, "MRL"},
      {txtPIS, 20, "MRL"},
      {txtAgen, 40, "MRL"},
      {txtAcco, 40, "MRL"},
      {txtIn_Time, 8, "MRT"},
      {txtLunc_Out_Time, 8, "MRT"},
      {txtLunc_In_Time, 8, "MRT"},
      {txtOut_Time, 8, "MRT"},
      {txtJornada_Extenso, 240, "MRL"},
      {txtPericulosidade, 20, "MRL"},
      {txtBase_Sala, 12, "MRL#"},
      {txtDepe_Qty, 3, "MRL"},
      {txtSalario_Periodo, 0, ""},
      {txtSind_Guia, 0, ""},
      {txtSind_Nome, 0, ""},
      {txtAfast_Motivo, 0, ""},
      {txtBenef_Nome, 0, ""},
      {txtBenef_Parentesco, 0, ""},
  };
  for (const Field& f : fields) {
    f.box.SetMaxLength(f.length);
    f.box.SetTag(f.tag);
  }
  txtCaracteristicas.SetMultiLine(true);
  txtMemo.SetMultiLine(true);
  perDepto.SetTag("MRL");
  perDepto.SetCodeWidth(3);
  perBank.SetCodeWidth(3);
  cboStat.SetTag("LMZ");
  cboEmpreitada.SetTag("MRL");
  // These six dates may be absent, so they get a check box; an unticked one stands for no date.
  for (ui::DatePicker* d : {&dtpAdmi_Date, &dtpDesligamento, &dtpBirt_Date, &dtpPIS, &dtpFGTS_Opcao,
                            &dtpFGTS_Retratacao}) {
    d->SetCheckBox(true);
    d->SetTag("MR");
  }
  // The dates of the history inputs get the same tag but no check box.
  for (ui::DatePicker* d :
       {&dtpSalario_Data, &dtpBenef_Nascimento, &dtpAfast_Saida, &dtpAfast_Retorno, &dtpSind,
        &dtpFerias_Inicio, &dtpFerias_Fim, &dtpFerias_Ref_Inicio, &dtpFerias_Ref_Fim}) {
    d->SetTag("MR");
  }
  const char* const tabs[] = {
      "Geral",       "Observações",   "Documentos",   "Jornada",
      "Remuneração", "Beneficiários", "Afastamentos", "Contribuições Sindicais",
      "Férias"};
  // The 9 must agree with the captions above and with the page count given to tabEmpl in the
  // class; a new page means changing all three, along with the page numbers used by the layout.
  for (int i = 0; i < 9; ++i) tabEmpl.SetTabCaption(i, tabs[i]);
  wire_events();
  lay_out();
  set_up_grids();
}

// Covers a card destroyed without a completed unload. A second call does nothing, because
// clear_photo_file forgets the path once it has run.
frmEmployee::~frmEmployee() { clear_photo_file(); }

// The handlers capture this and are held by controls that are members of the same form, so they
// live no longer than the form they call.
void frmEmployee::wire_events() {
  cmdClose.Click = [this] { cmdClose_Click(); };
  perBank.Search = [this](std::string& k, bool& found, int mode) {
    perBank_Search(k, found, mode);
  };
  perDepto.Search = [this](std::string& k, bool& found, int mode) {
    perDepto_Search(k, found, mode);
  };
  cmdBrowse.Click = [this] { cmdBrowse_Click(); };
  cmdLimpar.Click = [this] { cmdLimpar_Click(); };
  cmdFoto_Abrir.Click = [this] { cmdFoto_Abrir_Click(); };
  cmdFoto_Novo.Click = [this] { cmdFoto_Novo_Click(); };
  for (ui::TextBox* t : {&txtIn_Time, &txtLunc_Out_Time, &txtLunc_In_Time, &txtOut_Time}) {
    // The pointer is captured by value: the loop variable is gone by the time the box changes, and
    // a reference to it would dangle.
    t->Change = [this, t] { time_changed(*t); };
  }
  txtBase_Sala.LostFocus = [this] { txtBase_Sala_LostFocus(); };
  cmdSalario_Adicionar.Click = [this] { cmdSalario_Adicionar_Click(); };
  cmdFerias_Adicionar.Click = [this] { cmdFerias_Adicionar_Click(); };
  cmdSind_Adicionar.Click = [this] { cmdSind_Adicionar_Click(); };
  cmdAfast_Adicionar.Click = [this] { cmdAfast_Adicionar_Click(); };
  cmdBenef_Adicionar.Click = [this] { cmdBenef_Adicionar_Click(); };
  // The five Remove buttons share one method; the grid passed in tells it which history to change.
  cmdSalario_Remover.Click = [this] { remove_selected(rptSalarios); };
  cmdFerias_Remover.Click = [this] { remove_selected(rptFerias); };
  cmdSind_Remover.Click = [this] { remove_selected(rptSind); };
  cmdAfast_Remover.Click = [this] { remove_selected(rptAfast); };
  cmdBenef_Remover.Click = [this] { remove_selected(rptBenef); };
}

// Places the header, the photo panel and the tab control on the form, then hands the pages to two
// helpers. The order of the calls is the order on screen.
void frmEmployee::lay_out() {
  ui::Placement form(*this);
  form.wide(cmbToolbar)
      .row()
      .field("Código:", txtCode)
      .field("Nº Matrícula:", txtMatricula)
      .field(optAtivo)
      .field(optInativo)
      .done()
      .row()
      .field("Nome:", txtDesc)
      .field("Apelido:", txtAlia)
      .done()
      .row()
      .field("Departamento:", perDepto)
      .field("Cargo:", cboPosition)
      .done()
      .row()
      .field("E-mail Comercial:", txtEmail_Comercial)
      .field("Tel. Comercial:", txtExte)
      .done()
      .row()
      .field("Admissão:", dtpAdmi_Date)
      .field("Desligamento:", dtpDesligamento)
      .field("Ramais:", txtRamal_1)
      .field(txtRamal_2)
      .done()
      .wide(SSPanel1)
      .wide(tabEmpl)
      .buttons({cmdClose});
  // The panel was placed as one block above; this second placement arranges the controls inside
  // it.
  ui::Placement photo(SSPanel1);
  photo.row().field(imgFoto).field(cmdFoto_Abrir).field(cmdFoto_Novo);
  lay_out_pages();
  lay_out_history_pages();
}

// Fills pages 0 to 3. Frames are placed on the page first, then each gets a placement of its own
// for its fields. The page numbers follow the order of the captions set in the constructor, so
// reordering those captions would put fields under the wrong heading.
void frmEmployee::lay_out_pages() {
  ui::Placement geral(tabEmpl, 0);
  geral.wide(fraInfo).wide(fraContato).wide(fraEndereco);
  ui::Placement info(fraInfo);
  info.row()
      .field("Nacionalidade:", cboNationality)
      .field("Instrução:", cboInstruction)
      .field("Estado Civil:", cboMarital)
      .done()
      .row()
      .field("Nome da Mãe:", txtMoth_Name)
      .field("Nome do Pai:", txtFath_Name)
      .done()
      .row()
      .field("Natural de:", txtNaturalidade)
      .field("Nascimento:", dtpBirt_Date)
      .done()
      .row()
      .field("Sexo:", optSex0)
      .field(optSex1);
  ui::Placement contato(fraContato);
  contato.row()
      .field("Tel.:", txtPhon)
      .field("FAX:", txtFax)
      .field("Celular:", txtMobi)
      .done()
      .row()
      .field("E-Mail:", txtInet_Mail)
      .field("WWW:", txtInet_Addr);
  ui::Placement endereco(fraEndereco);
  endereco.row()
      .field("Endereço:", txtAdrr)
      .field("Número:", txtNumb)
      .field("Complemento:", txtComp)
      .done()
      .row()
      .field("Cidade:", txtCity)
      .field("CEP:", txtZip)
      .field("UF:", cboStat)
      .done()
      .row()
      .field("País:", txtCoun)
      .field("Bairro:", txtNeib);

  ui::Placement obs(tabEmpl, 1);
  obs.wide(fraFisicas).wide(fraMemo);
  ui::Placement fisicas(fraFisicas);
  fisicas.wide(txtCaracteristicas).field("Tipo Sanguineo:", cboTipoSangue);
  ui::Placement memo(fraMemo);
  memo.wide(txtMemo);

  // The documents page pairs its smaller frames: CNH beside PIS, then FGTS beside the bank data.
  ui::Placement docs(tabEmpl, 2);
  docs.wide(fraDocumentos)
      .row()
      .field(fraCNH)
      .field(fraPIS)
      .done()
      .row()
      .field(fraFGTS)
      .field(fraBanco);
  ui::Placement diversos(fraDocumentos);
  diversos.row()
      .field("CPF:", txtDocu_01)
      .field("RG:", txtDocu_02)
      .field("Emissor:", txtRG_Emissor)
      .done()
      .row()
      .field("CTPS:", txtDocu_03)
      .field("Título de Eleitor:", txtTituloEleitor)
      .field("Zona:", txtTituloEleitor_Zona)
      .done()
      .row()
      .field("Carteira de Reservista:", txtRservista)
      .field("Seção:", txtTituloEleitor_Secao)
      .done()
      .field("CBO (Classificação Brasileira de Ocupações):", txtDocu_04);
  ui::Placement cnh(fraCNH);
  cnh.row().field("Número:", txtCNH).field("Categorias:", txtCNH_Categorias);
  ui::Placement pis(fraPIS);
  pis.row().field("Número:", txtPIS).field("Cadastrado em:", dtpPIS);
  ui::Placement fgts(fraFGTS);
  fgts.row().field("Data da Opção:", dtpFGTS_Opcao).field("Retratação:", dtpFGTS_Retratacao);
  ui::Placement banco(fraBanco);
  banco.field("Banco:", perBank).field("Agência:", txtAgen).field("Conta Corrente:", txtAcco);

  ui::Placement jornada(tabEmpl, 3);
  jornada.wide(fraJornada).wide(fraContrato).field("Obs sobre Periculosidade:", txtPericulosidade);
  ui::Placement horas(fraJornada);
  horas.row()
      .field("Horário de Entrada:", txtIn_Time)
      .field("Saída para Almoço:", txtLunc_Out_Time)
      .done()
      .row()
      .field("Chegada do Almoço:", txtLunc_In_Time)
      .field("Horário de Saída:", txtOut_Time)
      .done()
      .field("Jornada por Extenso:", txtJornada_Extenso);
  ui::Placement contrato(fraContrato);
  contrato.row().field(optType0).field(optType1).done().row().field(optType2).field(cboEmpreitada);
}

// Brings the card to its starting state: no employee, no dates, lists filled, "Ativo" chosen and
// the grids redrawn.
void frmEmployee::Form_Load() {
  // The employee report the program installs; none (Print does nothing) without it.
  ReportForm = forms::employee_report();
  Voq_Proc::CenterForm(*this);
  sTable = "Employee";
  tabEmpl.SetTab(0);
  // Not editing together with an empty key is how VoqAfterAction recognises a card without an
  // employee.
  bIsEditing = false;
  sCurrentKey.clear();
  bDefaultEscHandler = false;
  StartMasterForm();
  bDefaultF3Search = true;
  for (ui::DatePicker* d : {&dtpBirt_Date, &dtpAdmi_Date, &dtpFGTS_Retratacao, &dtpFGTS_Opcao,
                            &dtpDesligamento, &dtpPIS}) {
    // All six dates start empty here, the admission date included; new_record_defaults later gives
    // that one today's date.
    d->SetValue(vb::Date());
    d->SetValue(std::nullopt);
  }
  reset_history_inputs();
  try {
    // The database lists have a handler of their own, apart from the states and blood types below,
    // which need no lookup table. The first failing query ends fill_lists, so the lists after it
    // are not filled.
    fill_lists();
  } catch (...) {
    Marn_Generic::HandleError(true, true, "frmEmployee.Form_Load()");
  }
  cboStat.Clear();
  for (const std::string& s : core::BrazilianStateCodes(core::Abroad::Offered)) cboStat.AddItem(s);
  // No state is selected at first, whereas the blood type below starts on its blank entry.
  cboStat.SetListIndex(-1);
  cboTipoSangue.Clear();
  for (const char* b : kBloodTypes) cboTipoSangue.AddItem(b);
  cboTipoSangue.SetListIndex(0);
  optAtivo.SetValue(true);
  show_histories();
}

// The first four lists carry a key with each text. Projects are plain texts, so the text itself is
// the value.
void frmEmployee::fill_lists() {
  fill_keyed(cboNationality, employee_lookups::nationalities());
  fill_keyed(cboInstruction, employee_lookups::instruction_levels());
  fill_keyed(cboMarital, employee_lookups::marital_states());
  fill_keyed(cboPosition, employee_lookups::positions());
  cboEmpreitada.Clear();
  for (const std::string& p : employee_lookups::projects()) cboEmpreitada.AddItem(p);
}

// Handles Enter in two boxes before the base form sees the key, because the base may act on it and
// move on.
void frmEmployee::Form_KeyDown(int& KeyCode, int Shift) {
  ui::Control* active = ActiveControl();
  if (KeyCode == ui::vbKeyReturn && active == &txtOut_Time && !exit_time_confirmed()) {
    // Zeroing the code swallows the key, and returning at once keeps the base form from acting on
    // an exit time the user did not confirm.
    KeyCode = 0;
    return;
  }
  if (KeyCode == ui::vbKeyReturn && active == &txtDesc) {
    const std::string action = vb::UCase(last_action_);
    // The nickname is proposed only while adding or editing, and never over one already typed.
    if ((action == "BNEW" || action == "BEDIT") && txtAlia.Text().empty()) {
      const std::string& name = txtDesc.Text();
      // Takes the text before the first space: "Ana Clara" gives "Ana". Without a space, find
      // returns npos and substr takes the whole name.
      txtAlia.SetText(name.substr(0, name.find(' ')));
    }
  }
  MasterForm::Form_KeyDown(KeyCode, Shift);
}

// Exit times are compared with entry times as texts, as the card always did.
bool frmEmployee::exit_time_confirmed() {
  // Characters are compared from the left, so "17:30" against "08:00" passes without a question.
  // Equal texts are not greater, so they lead to the question too.
  if (vb::Trim(txtOut_Time.Text()) > vb::Trim(txtIn_Time.Text())) return true;
  const int answer = ui::MsgBox(std::string(kExitWarning) + "\n" + kExitQuestion,
                                ui::vbCritical + ui::vbYesNoCancel, Voq_Proc::kMessageTitle);
  // No and Cancel count alike: anything but Yes makes Form_KeyDown drop the Enter key.
  return answer == ui::vbYes;
}

void frmEmployee::Form_Unload(int& Cancel) {
  // The base form goes first because it may refuse the unload. The picture file is removed only
  // when the form really closes; otherwise the open card would lose the photo it shows.
  MasterForm::Form_Unload(Cancel);
  if (!Cancel) clear_photo_file();
}

// Runs after a toolbar action, whose name is compared in upper case. The action's own branch comes
// first, then two checks on the resulting state apply whatever the action was.
void frmEmployee::VoqAfterAction(const std::string& sAction) {
  try {
    const std::string action = vb::UCase(sAction);
    if (action == "BSAVE") {
      Voq_Proc::SafeSetFocus(&txtCode);
      tabEmpl.SetTab(0);
    } else if (action == "BNEW") {
      new_record_defaults();
    } else if (action == "BEXCLUDE") {
      Voq_Proc::SafeSetFocus(&txtCode);
      tabEmpl.SetTab(0);
      optAtivo.SetValue(true);
      // Index -1 deselects, so the deleted employee's choices do not stay on the empty card.
      for (ui::ComboBox* c :
           {&cboInstruction, &cboMarital, &cboNationality, &cboPosition, &cboStat})
        c->SetListIndex(-1);
      perBank.ClearField();
    }
    // A card left without an employee keeps nothing of the one shown before.
    if (!bIsEditing && sCurrentKey.empty()) forget_new_record_state();
    // While a record is being edited its code is fixed, since the key is built from it. The box is
    // locked and its text padded to seven digits: "42" becomes "0000042".
    if (bIsEditing) {
      // Lets queued interface events run before the code box is disabled.
      ui::DoEvents();
      txtCode.SetEnabled(false);
      txtCode.SetText(Voq_Proc::ZeroFill(txtCode.Text(), 7));
    }
  } catch (...) {
    Marn_Generic::HandleError(true, true, "frmEmployee.VoqAfterAction()");
  }
}

// Prepares the card for a new employee: clears the identity documents, proposes today as the
// admission date and resets the history inputs. It ends by dropping the histories and photo of the
// employee shown before.
void frmEmployee::new_record_defaults() {
  txtDocu_01.SetText("");
  txtDocu_02.SetText("");
  txtRG_Emissor.SetText("");
  dtpAdmi_Date.SetValue(vb::Date());
  // The other dates stay empty until typed: the picker shows today, unticked.
  for (ui::DatePicker* d :
       {&dtpBirt_Date, &dtpFGTS_Retratacao, &dtpFGTS_Opcao, &dtpDesligamento, &dtpPIS}) {
    d->SetValue(vb::Date());
    d->SetValue(std::nullopt);
  }
  reset_history_inputs();
  cboTipoSangue.SetListIndex(0);
  forget_new_record_state();
}

// Empties what lives outside the ordinary fields: the history working copy, the photo and its
// temporary file.
void frmEmployee::forget_new_record_state() {
  // The working copy is emptied before the redraw, since the grids are drawn from it; the other
  // way round the old rows would stay visible.
  histories_ = {};
  show_histories();
  pending_photo_.reset();
  // An empty Tag leaves neither a chosen path nor the removal mark, so an earlier photo choice
  // does not reach another employee's save.
  imgFoto.SetTag("");
  imgFoto.SetPicture("");
  clear_photo_file();
}

// Together with the next three methods this describes one search: employees by empl_Desc,
// returning empl_pkey, within the session's company. All four answer for the code box alone and
// give an empty string for any other control.
std::string frmEmployee::FindTableName(ui::Control* active) {
  return active == &txtCode ? "Employee" : "";
}
std::string frmEmployee::FindFieldName(ui::Control* active) {
  return active == &txtCode ? "empl_Desc" : "";
}
std::string frmEmployee::FindReturnFieldName(ui::Control* active) {
  return active == &txtCode ? "empl_pkey" : "";
}
// The company code is the session's own, never typed.
std::string frmEmployee::FindWhereClause(ui::Control* active) {
  return active == &txtCode ? "empl_ente= " + db::quote_text(Session().CompanyCode) : "";
}

// Search and Exist turn the typed code into a key through the same employee_key, so all three mean
// the same row for the same text.
std::string frmEmployee::NewByCodeKey() { return employee_key(txtCode.Text()); }

// Acts only with the focus in the code box; otherwise it returns false and leaves the current key
// alone. The key is stored first because VoqLoad takes no argument.
bool frmEmployee::Search(const std::string& sCode) {
  if (ActiveControl() != &txtCode) return false;
  sCurrentKey = employee_key(sCode);
  return VoqLoad();
}

bool frmEmployee::Exist() {
  try {
    // A failed query is reported and then answered with false, so to the caller it looks the same
    // as a code that is free.
    return store_.exists(employee_key(txtCode.Text()));
  } catch (...) {
    Marn_Generic::HandleError(true, true, "frmEmployee.Exist()");
    return false;
  }
}

// Serves the bank field in two modes: picking from a search window or completing a typed code. Key
// receives the full bank key and Found tells whether a description was obtained. Any other mode
// leaves both as the caller passed them.
void frmEmployee::perBank_Search(std::string& Key, bool& Found, int Mode) {
  try {
    if (Mode == ui::kLookupSearch) {
      Cls_Search_Generic search;
      search.Table = "bank";
      search.ReturnField = "bank_pkey";
      search.SearchField = "bank_desc";
      // Only the company's banks: the save writes the company code with the code shown.
      search.WHEREClause = "LEFT(bank_pkey, " + std::to_string(Session().CompanyCode.size()) +
                           ") = " + db::quote_text(Session().CompanyCode);
      // With a company code of "01" the filter above reads LEFT(bank_pkey, 2) = '01'; the length
      // follows the code, so the two always match.
      search.ShowSearch("", false);
      const std::string chosen = search.GenericPkey();
      // Nothing chosen: the bank already on the card stays, and Key and Found are not touched.
      if (chosen.empty()) return;
      perBank.SetCode(employee_lookups::bank_code(chosen));
      perBank.SetDescription(employee_lookups::bank_desc(chosen));
      Key = chosen;
    } else if (Mode == ui::kLookupCode) {
      // The typed code is padded before the key is built from it: "1" becomes "001", and with
      // company "01" the key is "01001". Unpadded, it would look for "011".
      perBank.SetCode(Voq_Proc::ZeroFill(vb::Trim(perBank.Code()), 3));
      Key = Session().CompanyCode + perBank.Code();
      perBank.SetDescription(employee_lookups::bank_desc(Key));
    } else {
      return;
    }
    // An empty description is the sign of an unknown code; Key is filled even then, so callers
    // must look at Found.
    Found = !perBank.Description().empty();
  } catch (...) {
    Marn_Generic::HandleError(true, true, "frmEmployee.perBank_Search()");
  }
}

// Works like perBank_Search with two differences: every mode other than the search window is
// treated as a typed code, and a search left without a choice still sets Found, from the
// description already in the field.
void frmEmployee::perDepto_Search(std::string& Key, bool& Found, int Mode) {
  try {
    if (Mode == ui::kLookupSearch) {
      Cls_Search_Generic search;
      search.Table = "department";
      search.SearchField = "dept_desc";
      search.ReturnField = "dept_pkey";
      // Only the departments of the session's company and site: the save writes their codes
      // with the code shown.
      const std::string prefix = Session().CompanyCode + Session().SiteCode;
      // With company "01" and site "02" the prefix is "0102" and the filter compares the first 4
      // characters of the key.
      search.WHEREClause =
          "LEFT(dept_pkey, " + std::to_string(prefix.size()) + ") = " + db::quote_text(prefix);
      search.ShowSearch("", false);
      const std::string chosen = search.GenericPkey();
      if (!chosen.empty()) {
        // The key is the company, the site and a three-character code, so the last three
        // characters are the part shown: "0102007" gives "007".
        perDepto.SetCode(vb::Right(chosen, 3));
        perDepto.SetDescription(employee_lookups::department_desc(chosen));
        Key = chosen;
      }
    } else {
      // The code as typed: a department code is not zero-filled here.
      Key = Session().CompanyCode + Session().SiteCode + perDepto.Code();
      perDepto.SetDescription(employee_lookups::department_desc(Key));
    }
    Found = !perDepto.Description().empty();
  } catch (...) {
    Marn_Generic::HandleError(true, true, "frmEmployee.perDepto_Search()");
  }
}

// Chooses the cost centre in one of two windows, depending on whether any classified cost centres
// exist: a plain account search without them, the tree with them. Either way the caption shows the
// text and the Tag keeps the key, and closing without a choice blanks both.
void frmEmployee::cmdBrowse_Click() {
  try {
    if (employee_lookups::classified_cost_centres() == 0) {
      Cls_Search_Acc search;
      search.ShowSearch();
      const std::string key = search.Acco_Pkey();
      panCentroCusto.SetCaption(key.empty() ? ""
                                            : employee_lookups::cost_centre_caption(key, false));
      panCentroCusto.SetTag(key);
      return;
    }
    // A tree that is already open is unloaded first, so this one is loaded anew and can be shown
    // modally.
    if (auto* open = Forms().find<frmAccount_Hierarquico>()) open->Unload();
    auto& tree = Forms().get<frmAccount_Hierarquico>();
    tree.SetShowModal(true);
    tree.Load();
    tree.SetOperationType(2);
    tree.ShowModal();
    // The choice is read while the tree is still loaded; unloading comes last.
    const std::string key = tree.SelectedKey();
    panCentroCusto.SetCaption(key.empty() ? "" : tree.SelectedText());
    panCentroCusto.SetTag(key);
    tree.Unload();
  } catch (...) {
    Marn_Generic::HandleError(true, true, "frmEmployee.cmdBrowse_Click()");
  }
}

// Both must go: with the caption alone cleared, the key would remain in the Tag behind an empty
// panel.
void frmEmployee::cmdLimpar_Click() {
  panCentroCusto.SetCaption("");
  panCentroCusto.SetTag("");
}

// Checks the chosen file fully before changing anything, so a file that is refused leaves the
// present photo, its Tag and its pending bytes as they were.
void frmEmployee::cmdFoto_Abrir_Click() {
  cmDialog.SetInitDir(fs::current_path().string());
  cmDialog.SetDialogTitle("Procurar foto do colaborador...");
  cmDialog.SetFilter("Arquivos de Imagens (JPEG ou BITMAP)|*.bmp;*.jpg;*.jpeg;*.BMP;*.JPG;*.JPEG");
  cmDialog.SetFileName("");
  if (!cmDialog.ShowOpen() || cmDialog.FileName().empty()) {
    // Leaving the dialog without a file acts like the "Limpar" button, removal mark included.
    cmdFoto_Novo_Click();
    return;
  }
  const std::string path = cmDialog.FileName();
  std::error_code ec;
  // The error_code form reports an unreachable path as false instead of throwing.
  if (!fs::is_regular_file(path, ec)) return;
  // The picture is read when chosen, so what is stored is what the card shows.
  std::optional<vb::Bytes> bytes = read_file(path);
  // Reading the bytes is not enough: the file must also yield a picture size, which a text file
  // renamed to .jpg would not.
  if (!bytes || !pictures::read_picture_size(path)) {
    ui::MsgBox(kBadPicture, ui::vbExclamation, Voq_Proc::kMessageTitle);
    return;
  }
  // Removes the temporary copy of the former photo. photo_file_ then stays empty, because the new
  // picture is the user's own file and clear_photo_file must never delete that.
  clear_photo_file();
  imgFoto.SetPicture(path);
  imgFoto.SetTag(path);
  pending_photo_ = std::move(bytes);
}

void frmEmployee::cmdFoto_Novo_Click() {
  clear_photo_file();
  imgFoto.SetPicture("");
  // The mark tells a deliberate removal from a card whose photo was simply not touched, where the
  // Tag is empty.
  imgFoto.SetTag(kRemovePhoto);
  pending_photo_.reset();
}

// The picture box takes a path, so stored bytes go through a temporary file. The Tag and the
// pending photo are not changed: showing a stored photo is not a choice by the user.
void frmEmployee::show_photo(const std::optional<vb::Bytes>& bytes) {
  clear_photo_file();
  imgFoto.SetPicture("");
  if (!bytes) return;
  const std::string path = photo_file_name();
  {
    // The inner block closes the file before it is read back; until then some bytes could still
    // sit in the stream's buffer.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes->data()),
              static_cast<std::streamsize>(bytes->size()));
    // A failed write removes the partial file and leaves photo_file_ empty, so the card simply
    // shows no picture.
    if (!out) {
      std::error_code ec;
      fs::remove(path, ec);
      return;
    }
  }
  // The path is recorded before the picture is checked, so that clear_photo_file can remove the
  // file if the check fails.
  photo_file_ = path;
  if (!pictures::read_picture_size(path)) {
    clear_photo_file();
    ui::MsgBox(kBadPicture, ui::vbExclamation, Voq_Proc::kMessageTitle);
    return;
  }
  imgFoto.SetPicture(path);
}

void frmEmployee::clear_photo_file() {
  if (photo_file_.empty()) return;
  // The picture is taken down only if it is the temporary file; one shown from the user's own path
  // stays.
  if (imgFoto.Picture() == photo_file_) imgFoto.SetPicture("");
  std::error_code ec;
  // A file that cannot be deleted is left behind without an error, and its path is forgotten all
  // the same.
  fs::remove(photo_file_, ec);
  photo_file_.clear();
}

// Runs on each change and marks by colour alone: text that does not read as a time turns red, but
// it is neither altered nor refused.
void frmEmployee::time_changed(ui::TextBox& field) {
  field.SetForeColor(vb::IsDate(db::Value(field.Text())) ? kBlack : kRed);
}

void frmEmployee::txtBase_Sala_LostFocus() {
  const std::string text = vb::Trim(txtBase_Sala.Text());
  // The numeric test guards CCur, which raises an error on other text; such text stays as typed.
  // "Standard" gives thousands separators and two decimals, in the style of the regional settings.
  if (vb::IsNumeric(db::Value(text))) txtBase_Sala.SetText(vb::Format(vb::CCur(text), "Standard"));
}

}  // namespace registers
