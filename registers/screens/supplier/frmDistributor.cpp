/*
 * Sets up and steers the supplier entry screen: it sizes, labels, wires and places the controls,
 * fills the lists from the supplier store and settings, and decides what may be typed.
 * Set_Edit_Mode is the centre: it moves the form between empty, viewing, editing and new, locks
 * the fields through Lock_Fields and records the mode in iEditMode, which undo and closing then
 * read. The branch's country, the state chosen and the kind of person together pick the document
 * labels and mask, so cboUF_Click and both person options lead to apply_person_kind.
 */
#include "registers/screens/supplier/frmDistributor.h"

#include "core/forms/brazilian_states.h"
#include "core/screens/forms/main_window_services.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/marn_generic_validators.h"
#include "forms/screens/masterdata/mod_Cadastro.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/clock.h"
#include "platform/vb/strings.h"
#include "registers/supplier/supplier_store.h"

namespace registers {

namespace {

namespace store = supplier_record;

constexpr int kEditRight = 1;

constexpr const char* kCloseDetails =
    "Você está no meio de uma edição ou criação de cadastro. Se você fechar a tela antes de "
    "salvar, perderá todos os dados que foram incluidos ou modificados.";

std::string setting(const char* key) { return Marn_Generic::GetSetting(key); }

// Entries are appended without clearing the list, so callers clear it first and can put a blank
// entry ahead of them.
void add_entries(ui::ComboBox& list, const std::vector<store::ListEntry>& entries) {
  for (const auto& e : entries) ui::add_keyed(list, e.text, e.key);
}

}  // namespace

frmDistributor::frmDistributor() : ui::Form("frmDistributor") {
  SetCaption(kCaption);
  txtCodigo.SetMaxLength(10);
  // Box holds a reference, so the loop below sets the limit on the form's own control and not on a
  // copy.
  struct Box {
    ui::TextBox& box;
    int length;
  };
  for (Box b : {Box{txtDescricao, 60},     Box{txtFantasia, 60},
                Box{txtDocu_02, 20},       Box{txtDocu_03, 20},
                Box{txtSuframa, 20},       Box{txtEndereco, 50},
                Box{txtNumero, 10},        Box{txtComplemento, 30},
                Box{txtBairro, 30},        Box{txtCidade, 40},
                Box{txtPais, 30},          Box{txtTelefone, 20},
                Box{txtFax, 20},           Box{txtCelular, 20},
                Box{txtSite, 50},          Box{txtEmail, 60},
                Box{txtNFE_Email, 60},     Box{txtAgencia, 10},
                Box{txtConta_Crrente, 15}, Box{txtConta_Favorecido, 40},
                Box{txtContaContabil, 20}, Box{txtRegisro_Profissional, 30},
                Box{txtProfissao, 30}})
    b.box.SetMaxLength(b.length);
  for (ui::TextBox* t : {&txtMemo, &txtMemo_PC, &txtCurriculo}) t->SetMultiLine(true);
  for (ui::DatePicker* d : {&dtpNascimento, &dtpCertificado}) d->SetCheckBox(true);
  for (ui::CodeDescription* p : {&perBanco, &perCarrier}) p->SetCodeWidth(4);
  tabDistributor.SetTabCaption(0, "Dados Principais");
  tabDistributor.SetTabCaption(1, "Compras");
  tabDistributor.SetTabCaption(2, "Profissional");
  tabDistributor.SetTabCaption(3, "Observações e Foto");
  tabDistributor.SetTabCaption(4, "Histórico de Compras");
  cdlFoto.SetDialogTitle("Procurar foto do colaborador...");
  cdlFoto.SetFilter("Arquivos de Imagens (JPEG ou BITMAP)|*.bmp;*.jpg");

  optCodigo_Sequencial.Click = [this] { optCodigo_Sequencial_Click(); };
  optCodigo_Manual.Click = [this] { optCodigo_Manual_Click(); };
  optPessoa_Fisica.Click = [this] { optPessoa_Fisica_Click(); };
  optPessoa_Juridica.Click = [this] { optPessoa_Juridica_Click(); };
  cboUF.Click = [this] { cboUF_Click(); };
  cboTipoFornecedor.Click = [this] { cboTipoFornecedor_Click(); };
  cboSituacao.Click = [this] { cboSituacao_Click(); };
  txtDocu_01.LostFocus = [this] { txtDocu_01_LostFocus(); };
  perBanco.Search = [this](std::string& key, bool& found, int mode) {
    perBanco_Search(key, found, mode);
  };
  perCarrier.Search = [this](std::string& key, bool& found, int mode) {
    perCarrier_Search(key, found, mode);
  };
  cmdSearch_Code.Click = [this] { cmdSearch_Code_Click(); };
  // Each lambda copies i, because the counter is gone when the button is clicked; the index tells
  // the shared handler which of the four buttons was pressed.
  for (int i = 0; i < 4; ++i) {
    cmdSearch_Codigo[i].SetIndex(i);
    cmdSearch_Descricao[i].SetIndex(i);
    cmdSearch_Codigo[i].SetToolTipText("Navegar pelo código");
    cmdSearch_Descricao[i].SetToolTipText("Navegar pelo nome");
    cmdSearch_Codigo[i].Click = [this, i] { cmdSearch_Codigo_Click(i); };
    cmdSearch_Descricao[i].Click = [this, i] { cmdSearch_Descricao_Click(i); };
  }
  for (int i = 0; i < 2; ++i) {
    cmdConsultar_CEP[i].SetIndex(i);
    cmdConsultar_CEP[i].SetToolTipText("Pesquisar CEP");
    cmdConsultar_CEP[i].Click = [this, i] { cmdConsultar_CEP_Click(i); };
  }
  cmdConsultar_CNPJ.SetToolTipText("Pesquisar CNPJ na Receita");
  cmdEmail.SetToolTipText("Enviar e-mail");
  txtCodigo.KeyDown = [this](int& key, int shift) { txtCodigo_KeyDown(key, shift); };
  txtDescricao.Change = [this] { txtDescricao_Change(); };
  cmdSearch_City.Click = [this] { cmdSearch_City_Click(); };
  cmdSearch_Country.Click = [this] { cmdSearch_Country_Click(); };
  cmdConsultar_CNPJ.Click = [this] { cmdConsultar_CNPJ_Click(); };
  cmdCadastro_Cliente.Click = [this] { cmdCadastro_Cliente_Click(); };
  cmdContatos.Click = [this] { cmdContatos_Click(); };
  cmdCRM.Click = [this] { cmdCRM_Click(); };
  cmdEmail.Click = [this] { cmdEmail_Click(); };
  cmdNovo.Click = [this] { cmdNovo_Click(); };
  cmdEditar.Click = [this] { cmdEditar_Click(); };
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdExcluir.Click = [this] { cmdExcluir_Click(); };
  cmdDesfazer.Click = [this] { cmdDesfazer_Click(); };
  cmdSair.Click = [this] { cmdSair_Click(); };
  cmdFoto_Abrir.Click = [this] { cmdFoto_Abrir_Click(); };
  cmdFoto_Novo.Click = [this] { cmdFoto_Novo_Click(); };
  optHistorico_NF_Compra.Click = [this] { optHistorico_NF_Compra_Click(); };
  optHistorico_PC.Click = [this] { optHistorico_PC_Click(); };

  ui::Placement form(*this);
  form.row().field("Código", txtCodigo).field(cmdSearch_Code).field(fraCodificacao);
  // On screen the buttons stand in the order 0, 2, 3, 1: the index identifies a button to its
  // handler, not its position, so moving buttons here must leave the indexes alone.
  form.buttons({cmdSearch_Codigo[0], cmdSearch_Codigo[2], cmdSearch_Codigo[3], cmdSearch_Codigo[1],
                cmdSearch_Descricao[0], cmdSearch_Descricao[2], cmdSearch_Descricao[3],
                cmdSearch_Descricao[1]});
  form.field(lblRazao, txtDescricao);
  form.field("Fantasia (Apelido)", txtFantasia);
  form.row().field(chkCopiarDescricao).field(optPessoa_Fisica).field(optPessoa_Juridica);
  form.row().field("Situação", cboSituacao).field("Tipo de Fornecedor", cboTipoFornecedor);
  form.row()
      .field("Criação", panData_Criacao)
      .field("Última Atualização", panData_Atualizacao)
      .field("Usuário", panUsuario_Atualizacao);
  form.wide(tabDistributor);
  form.buttons({cmdContatos, cmdCRM, cmdCadastro_Cliente});
  form.buttons({cmdNovo, cmdEditar, cmdSalvar, cmdExcluir, cmdDesfazer, cmdSair});
  // A container is placed on its parent first and then filled through a Placement of its own. For
  // the tabs the second argument is the page, numbered as in the captions set above, so 1 is
  // Compras.
  ui::Placement coding(fraCodificacao);
  coding.row().field(optCodigo_Sequencial).field(optCodigo_Manual);
  ui::Placement main(tabDistributor, 0);
  main.row().field(lblDocu_01, txtDocu_01).field(lblDocu_02, txtDocu_02);
  main.row().field("Inscrição Municipal", txtDocu_03).field("Inscrição SUFRAMA", txtSuframa);
  main.row().field("Endereço", txtEndereco).field("Nº", txtNumero);
  main.row().field("Complemento", txtComplemento).field("Bairro", txtBairro);
  main.row().field("Cidade", txtCidade).field(cmdSearch_City);
  main.row().field("CEP", txtCEP).field(cmdConsultar_CEP[0]).field(cmdConsultar_CEP[1]);
  main.row().field("UF", cboUF).field("País", txtPais).field(cmdSearch_Country);
  main.row().field("Telefone", txtTelefone).field("FAX", txtFax);
  main.row().field("Celular", txtCelular).field("Site", txtSite);
  main.row().field("E-Mail", txtEmail).field(cmdEmail);
  main.field("E-mail NF-e:", txtNFE_Email);
  main.row().field("Ramo de Atividade", cboRamo).field(lblNascimento, dtpNascimento);
  main.buttons({cmdConsultar_CNPJ});
  ui::Placement buying(tabDistributor, 1);
  buying.row()
      .field("Cond. Pagto.", cboCondPagto)
      .field("Situação de Fornecimento", cboSituacao_Fornecimento);
  buying.row()
      .field("Criticidade dos Materiais Fornecidos", cboCriticidade)
      .field("Tipo de Frete", cboTipo_Frete);
  buying.row()
      .field("%ICMS padrão", txtAliquota_ICMS)
      .field("%IPI padrão", txtAliquota_IPI)
      .field("Lead-Time Padrão Entrega (Dias)", txtLeadTime);
  buying.row()
      .field("%Mkp Lista de Preço 1", txtGain_Perc_1)
      .field("%Mkp Lista de Preço 2", txtGain_Perc_2)
      .field("%Mkp Lista de Preço 3", txtGain_Perc_3);
  buying.row()
      .field("%Frete sobre Total dos Produtos", txtFrete_Perc)
      .field("%Desconto", txtDesconto_Padrao);
  buying.field("Transportadora", perCarrier);
  buying.row()
      .field("Vendedor Responsável", cboVendedor)
      .field("Grupo Empresarial", cboGrupo_Empresarial);
  buying.row().field("Mkt Classe", cboMkt_Classe).field(chkSimples);
  buying.field("Observação p/ Pedidos de Compra", txtMemo_PC);
  ui::Placement pro(tabDistributor, 2);
  pro.field("Banco", perBanco);
  pro.row()
      .field("Agência", txtAgencia)
      .field("Conta", txtConta_Crrente)
      .field("Favorecido", txtConta_Favorecido);
  pro.row()
      .field("Conta Contábil (Export. p/ Contab.)", txtContaContabil)
      .field("Registro Profissional (CREA, CRM, CRC, etc.)", txtRegisro_Profissional);
  pro.row().field("Profissão", txtProfissao).field("Vencimento Certificado", dtpCertificado);
  pro.field("Currículo", txtCurriculo);
  ui::Placement notes(tabDistributor, 3);
  notes.field("Observações", txtMemo);
  notes.wide(imgFoto).buttons({cmdFoto_Abrir, cmdFoto_Novo});
  ui::Placement(fraHistorico).row().field(optHistorico_NF_Compra).field(optHistorico_PC);
  ui::Placement history(tabDistributor, 4);
  history.row().field(lblHistorico).field(fraHistorico);
  history.wide(rptHistorico);
}

std::string frmDistributor::branch_country() const {
  return store::site_country(Session().SiteCode);
}

void frmDistributor::Form_Load() {
  ui::BusyPointer busy;
  ui::DoEvents();
  Voq_Proc::CenterForm(*this);
  Set_Edit_Mode(kModeEmpty);
  for (ui::DatePicker* d : {&dtpNascimento, &dtpCertificado}) {
    d->SetValue(vb::clock().now());
    d->SetValue(std::nullopt);
  }
  // The click handler is also called directly, so the captions and labels for a person are set
  // even if turning the option on raises no event.
  optPessoa_Fisica.SetValue(true);
  optPessoa_Fisica_Click();
  const std::string country = branch_country();
  // The postal code mask fits only a Brazilian branch: five digits, a hyphen and three more, as in
  // 01234-567. Elsewhere the box has no mask and the branch's country is filled in.
  if (country != "BRASIL") {
    txtCEP.SetMask("");
    txtPais.SetText(country);
  } else {
    txtCEP.SetMask("#####-###");
    txtCEP.SetPromptChar("_");
  }
  fill_lists();
  if (core::MainWindowServices* main = core::main_window()) {
    if (ui::PictureBox* logo = main->picLogo_Watermark())
      rptHistorico.SetWatermark(logo->Picture(), 20);
  }
  if (setting("TIPO_FORN_OBRIGATORIO") == "1")
    cboTipoFornecedor.SetBackColor(ui::RGB(255, 255, 192));
}

void frmDistributor::fill_lists() {
  cboCriticidade.Clear();
  cboCriticidade.AddItem("<INDEFINIDO>");
  const char* levels[] = {"DIST_CRITICIDADE_1", "DIST_CRITICIDADE_2", "DIST_CRITICIDADE_3"};
  const char* defaults[] = {"ALTA", "MÉDIA", "BAIXA"};
  // The number leads the text and equals the list position: 0 is the undefined entry, and i = 0
  // adds "1 - ALTA" at position 1 unless the setting gives another name.
  for (int i = 0; i < 3; ++i)
    cboCriticidade.AddItem(std::to_string(i + 1) + " - " +
                           Marn_Generic::GetSetting(levels[i], nullptr, {}, defaults[i]));
  cboCriticidade.SetListIndex(0);
  cboSituacao.Clear();
  ui::add_keyed(cboSituacao, "Ativo", "2");
  ui::add_keyed(cboSituacao, "Inativo", "10");
  cboSituacao.SetListIndex(0);
  cboGrupo_Empresarial.Clear();
  cboGrupo_Empresarial.AddItem("");
  for (const std::string& g : store::business_groups()) cboGrupo_Empresarial.AddItem(g);
  cboGrupo_Empresarial.SetListIndex(0);
  cboMkt_Classe.Clear();
  for (const std::string& c : store::marketing_classes()) cboMkt_Classe.AddItem(c);
  cboTipoFornecedor.Clear();
  add_entries(cboTipoFornecedor, store::supplier_types());
  // A blank entry with an empty key goes in before the stored ones, so position 0, selected below,
  // means nothing chosen and exists even when the store returns no rows.
  for (ui::ComboBox* list : {&cboRamo, &cboCondPagto, &cboSituacao_Fornecimento, &cboVendedor}) {
    list->Clear();
    ui::add_keyed(*list, "", "");
  }
  add_entries(cboRamo, store::lines_of_business());
  add_entries(cboCondPagto, store::payment_terms());
  add_entries(cboSituacao_Fornecimento, store::supply_situations());
  add_entries(cboVendedor, store::sellers());
  for (ui::ComboBox* list : {&cboRamo, &cboCondPagto, &cboSituacao_Fornecimento, &cboVendedor})
    list->SetListIndex(0);
  cboUF.Clear();
  cboUF.AddItem("");
  if (branch_country() != "BRASIL") {
    for (const std::string& s : store::foreign_states()) cboUF.AddItem(s);
  } else {
    // The entry for abroad is left out here because EX is added below for either kind of branch;
    // otherwise it would appear twice. cboUF_Click and apply_person_kind recognise it by its first
    // two letters.
    for (const std::string& s : core::BrazilianStateEntries(core::Abroad::Omitted)) {
      cboUF.AddItem(s);
    }
  }
  cboUF.AddItem("EX - Exterior");
  cboUF.SetListIndex(0);
  cboTipo_Frete.Clear();
  for (const char* f : {"", "CIF", "FOB", "OUTRO"}) cboTipo_Frete.AddItem(f);
  cboTipo_Frete.SetListIndex(0);
}

// Walks the controls and locks each in the way of its type: text boxes and numeric fields refuse
// typing without being disabled, the other input controls are disabled. The coding options are
// left to Set_Edit_Mode. The country box also has an enabled state, set by cboUF_Click, so it
// takes typing only when it is both unlocked and enabled.
void frmDistributor::Lock_Fields(bool locked) {
  for (ui::Control* control : Controls()) {
    if (control == &txtCodigo) continue;  // the modes decide the code field
    if (auto* t = dynamic_cast<ui::TextBox*>(control)) {
      t->SetLocked(locked);
    } else if (auto* n = dynamic_cast<ui::NumericEdit*>(control)) {
      n->SetReadOnly(locked);
    } else if (auto* c = dynamic_cast<ui::ComboBox*>(control)) {
      c->SetEnabled(!locked);
    } else if (dynamic_cast<ui::MaskedEdit*>(control) || dynamic_cast<ui::CheckBox*>(control) ||
               dynamic_cast<ui::LookupField*>(control) || dynamic_cast<ui::DatePicker*>(control)) {
      control->SetEnabled(!locked);
    } else if (auto* o = dynamic_cast<ui::OptionButton*>(control);
               o && o != &optCodigo_Manual && o != &optCodigo_Sequencial &&
               o != &optHistorico_NF_Compra && o != &optHistorico_PC) {
      // The history options read; they stay available while a supplier is only viewed.
      o->SetEnabled(!locked);
    }
  }
  cmdSearch_City.SetEnabled(!locked);
  for (ui::CommandButton* b : {&cmdFoto_Abrir, &cmdFoto_Novo}) b->SetEnabled(!locked);
}

// Applies a mode to the controls that depend on it. The comparisons rely on the constants rising
// in the order empty, viewing, editing, new: up to kModeViewing nothing is being typed, from
// kModeEditing on there may be unsaved work. A mode outside the range touches no control and is
// only stored.
void frmDistributor::Set_Edit_Mode(int mode) {
  if (mode >= kModeEmpty && mode <= kModeNew) {
    const bool locked = mode == kModeEmpty || mode == kModeViewing;
    Lock_Fields(locked);
    // An existing supplier has its code already, so neither way of coding is chosen or offered.
    if (mode == kModeViewing || mode == kModeEditing) {
      for (ui::OptionButton* o : {&optCodigo_Manual, &optCodigo_Sequencial}) {
        o->SetValue(false);
        o->SetEnabled(false);
      }
    }
    if (mode == kModeEmpty || mode == kModeViewing) {
      txtCodigo.SetLocked(false);
      txtCodigo.SetEnabled(true);
    } else if (mode == kModeEditing) {
      // The code kept in the Tag replaces whatever was typed in the box since, and the lock keeps
      // it fixed during the edit.
      txtCodigo.SetText(txtCodigo.Tag());
      txtCodigo.SetLocked(true);
    } else {
      for (ui::OptionButton* o : {&optCodigo_Manual, &optCodigo_Sequencial}) o->SetEnabled(true);
      // An option already on would not change when set again, so its handler is called directly;
      // otherwise turning it on is left to start the sequential coding.
      if (optCodigo_Sequencial.Value())
        optCodigo_Sequencial_Click();
      else
        optCodigo_Sequencial.SetValue(true);
    }
    cmdNovo.SetEnabled(mode <= kModeViewing);
    cmdEditar.SetEnabled(mode == kModeViewing);
    cmdSalvar.SetEnabled(mode >= kModeEditing);
    cmdExcluir.SetEnabled(mode == kModeViewing);
    cmdDesfazer.SetEnabled(mode >= kModeEditing);
    for (ui::CommandButton* b :
         {&cmdSearch_Code, &cmdSearch_Codigo[0], &cmdSearch_Codigo[1], &cmdSearch_Codigo[2],
          &cmdSearch_Codigo[3], &cmdSearch_Descricao[0], &cmdSearch_Descricao[1],
          &cmdSearch_Descricao[2], &cmdSearch_Descricao[3]})
      b->SetEnabled(mode <= kModeViewing);
    // These buttons need an existing supplier, so they are off while the form is empty or a new
    // one is being typed.
    for (ui::CommandButton* b : {&cmdCRM, &cmdContatos, &cmdCadastro_Cliente})
      b->SetEnabled(mode == kModeViewing || mode == kModeEditing);
    if (mode == kModeNew) tabDistributor.SetTab(0);
  }
  // Stored last, so a handler called above still finds the former mode in iEditMode.
  iEditMode = mode;
}

// Fits the captions, the document labels and the first document's mask to a company or a person.
// The state for abroad outranks the branch's country: with EX chosen the labels become DOC 1 and
// DOC 2 even in a Brazilian branch. Failing that, a branch outside Brazil gets bare digits without
// a mask, and only the last case is masked.
void frmDistributor::apply_person_kind(bool company) {
  const std::string country = branch_country();
  lblRazao.SetCaption(company ? "Razão Social" : "Nome");
  chkCopiarDescricao.SetCaption(company ? "Copiar da Razão Social" : "Copiar do Nome");
  lblNascimento.SetCaption(company ? "Data de Fundação" : "Data de Nascimento");
  if (!company)
    cmdConsultar_CNPJ.SetEnabled(false);
  else if (country == "BRASIL")
    cmdConsultar_CNPJ.SetEnabled(true);
  if (vb::Left(cboUF.Text(), 2) == "EX") {
    lblDocu_01.SetCaption("DOC 1");
    lblDocu_02.SetCaption("DOC 2");
    // The text is read before the mask is removed and put back after, so the change cannot lose
    // it. It is not cut down to digits, so letters in a foreign document stay.
    const std::string text = txtDocu_01.Text();
    txtDocu_01.SetMask("");
    txtDocu_01.SetText(text);
    return;
  }
  lblDocu_01.SetCaption(setting(company ? "ERP_CULT_DOC01_PJ_LABEL" : "ERP_CULT_DOC01_PF_LABEL"));
  lblDocu_02.SetCaption(setting(company ? "ERP_CULT_DOC02_PJ_LABEL" : "ERP_CULT_DOC02_PF_LABEL"));
  if (country != "BRASIL") {
    const std::string digits = Marn_Generic::OnlyDigits(db::Value(txtDocu_01.Text()));
    txtDocu_01.SetMask("");
    txtDocu_01.SetText(digits);
    return;
  }
  // Only the digits are carried over, since the old mask's punctuation would not fit the new one.
  // A person's 12345678901 shows as 123.456.789-01 and a company's 12345678000199 as
  // 12.345.678/0001-99: 11 places against 14.
  const std::string digits = Marn_Generic::OnlyDigits(db::Value(txtDocu_01.Text()));
  txtDocu_01.SetMask(company ? "##.###.###/####-##" : "###.###.###-##");
  txtDocu_01.SetPromptChar("_");
  Voq_Proc::SetMaskText(txtDocu_01, digits);
}

void frmDistributor::optPessoa_Fisica_Click() { apply_person_kind(false); }

void frmDistributor::optPessoa_Juridica_Click() { apply_person_kind(true); }

// Each run writes the country again, so a country typed before the state is chosen is overwritten.
// In a Brazilian branch SP gives BRASIL in a disabled box, while EX gives an empty box open to
// typing; a branch elsewhere fills in its own country and leaves the box enabled.
void frmDistributor::cboUF_Click() {
  const std::string country = vb::Trim(branch_country());
  txtPais.SetText(country);
  bool enabled = true;
  if (country == "BRASIL") {
    if (vb::Left(cboUF.Text(), 2) != "EX") {
      enabled = false;
    } else {
      txtPais.SetText("");
    }
  }
  txtPais.SetEnabled(enabled);
  cmdSearch_Country.SetEnabled(enabled);
  // Labels and mask depend on whether the state is EX, so the current kind of person is applied
  // once more.
  if (optPessoa_Fisica.Value())
    optPessoa_Fisica_Click();
  else if (optPessoa_Juridica.Value())
    optPessoa_Juridica_Click();
}

void frmDistributor::cmdNovo_Click() { VoqNew(); }

void frmDistributor::cmdEditar_Click() {
  if (!mod_Cadastro::CheckFormAccess(*this, kEditRight)) return;
  Set_Edit_Mode(kModeEditing);
}

// Undoing an edit reads the record again by sDistKey, and the form returns to viewing only if that
// load succeeds; otherwise it stays in editing. A new supplier has no saved record to reload, so
// the form goes to the empty mode. In the other modes nothing happens.
void frmDistributor::cmdDesfazer_Click() {
  if (iEditMode == kModeEditing) {
    if (VoqLoad(sDistKey)) Set_Edit_Mode(kModeViewing);
  } else if (iEditMode == kModeNew) {
    Set_Edit_Mode(kModeEmpty);
  }
}

void frmDistributor::cmdSair_Click() { Unload(); }

// Asks only while editing or creating; in the other modes it returns at once and leaves Cancel as
// it came. The answer 4 sets Cancel to 1, which keeps the form open; another answer lets it close
// without saving.
void frmDistributor::Form_QueryUnload(int& Cancel, int /*UnloadMode*/) {
  std::string content;
  if (iEditMode == kModeEditing)
    content = "As alterações ainda não foram salvas. Confirma cancelamento? Clique em ";
  else if (iEditMode == kModeNew)
    content = "O novo fornecedor ainda não foi salvo. Confirma cancelamento? Clique em ";
  else
    return;
  content += "\"Mostrar Detalhes\" para mais informações.";
  if (task("Atenção!", content, 1, kCloseDetails, 2 + 4) == 4) Cancel = 1;
}

// ShowTaskDialog takes the buttons before the icon, the reverse of the order here. Both are plain
// int values, so a swap would compile and show the wrong dialog.
int frmDistributor::task(const std::string& instruction, const std::string& content, int icon,
                         const std::string& details, int buttons) {
  return Voq_Proc::ShowTaskDialog(&tskDialog, instruction, content, details, kTitle, {}, buttons,
                                  icon, 3);
}

}  // namespace registers
