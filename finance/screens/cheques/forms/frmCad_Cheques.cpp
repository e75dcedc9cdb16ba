/*
 * Fills, checks and saves the entry form for one cheque and the titles linked to it. Data comes in
 * by typing, by a barcode read, by VoqLoad for a stored cheque, or from a customer, supplier or
 * linked title picked as the drawer. The title list doubles as storage: its hidden columns carry
 * the key and kind that links() turns back into records for the save. cmdSalvar_Click checks
 * everything, then either hands the data to the store or, in entry-only mode, just hides. Steps
 * that fill fields from code end with unsaved_.mark_saved() where the result must not count as
 * typed input.
 */
#include "finance/screens/cheques/forms/frmCad_Cheques.h"

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_sql.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/services/hook_registry.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/voq_proc_text.h"
#include "finance/cheques/cheque_dialogs.h"
#include "finance/engine/engine_support.h"
#include "finance/screens/cheques/forms/cheque_entry_fields.h"
#include "forms/screens/search/Cls_Search_Customer.h"
#include "forms/screens/search/Cls_Search_Generic.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace store = finance::cheques;

frmCad_Cheques::frmCad_Cheques() : ui::Form("frmCad_Cheques") {
  SetCaption("Cadastro de Cheques");
  SetKeyPreview(true);
  txtChequeCodBar.SetMaxLength(40);
  txtBank_code.SetMaxLength(3);
  txtSite.SetMaxLength(10);
  txtSite.SetAlignment(ui::vbCenter);
  txtCC.SetMaxLength(10);
  txtCC.SetAlignment(ui::vbCenter);
  txtDocu_Numb.SetMaxLength(10);
  txtDocu_Numb.SetAlignment(ui::vbCenter);
  txtValor.SetMaxLength(16);
  txtValor.SetAlignment(ui::vbRightJustify);
  txtSacado.SetMaxLength(120);
  txtDocu_02.SetMaxLength(20);
  tabCheque.SetTabCaption(0, "Títulos Associados ao Cheque");
  tabCheque.SetTabCaption(1, "Movimentações - Rastreabilidade do Cheque");
  mnuSacado.SetVisible(false);
  store::wire_bank_code(txtBank_code, panBank_Desc, txtSite, [this] { Unload(); });
  // A read starts by itself once the text is exactly 34 characters long; at another length it
  // waits for Enter. reading_ is true while code empties the box, so that change is not taken for
  // input.
  txtChequeCodBar.Change = [this] {
    if (!reading_ && vb::Len(txtChequeCodBar.Text()) == 34) Ler_Codigo();
  };
  txtChequeCodBar.KeyPress = [this](int& key) {
    if (key == ui::vbKeyReturn) {
      // Zeroing the key swallows the Enter, so the text box does not handle it as well.
      key = 0;
      Ler_Codigo();
    }
  };
  optFisica.Click = [this] { set_kind(false); };
  optJuridica.Click = [this] { set_kind(true); };
  cmdBrowse.Click = [this] {
    // The menu is visible only while it pops up. The constructor hides it, and it is hidden again
    // as soon as PopupMenu returns.
    mnuSacado.SetVisible(true);
    PopupMenu(mnuSacado);
    mnuSacado.SetVisible(false);
  };
  mnuCliente.Click = [this] { mnuCliente_Click(); };
  mnuFornecedor.Click = [this] { mnuFornecedor_Click(); };
  mnuPrimeiro.Click = [this] { mnuPrimeiro_Click(); };
  cmdAdd.Click = [this] { cmdAdd_Click(); };
  cmdRemove.Click = [this] { cmdRemove_Click(); };
  cmdClear.Click = [this] { cmdClear_Click(); };
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdCancelar.Click = [this] { cmdCancelar_Click(); };

  ui::Placement form(*this);
  form.field("Leitura por Código de Barras:", txtChequeCodBar)
      .row()
      .field("&Banco:", txtBank_code)
      .field(panBank_Desc)
      .row()
      .field("&Agência:", txtSite)
      .field("Conta Corrente:", txtCC)
      .field("Data de Crédito (Bom Para):", dtpData)
      .row()
      .field("&Nº Cheque:", txtDocu_Numb)
      .field("Valor do Cheque:", txtValor)
      .done()
      .wide(fraSacado)
      .wide(tabCheque)
      .buttons({cmdSalvar, cmdCancelar});
  ui::Placement drawer(fraSacado);
  drawer.row()
      .field("&Natureza:", optFisica)
      .field(optJuridica)
      .row()
      .field("Nome:", txtSacado)
      .field(cmdBrowse)
      .row()
      .field(lblDocu_01, mskDocu_01)
      .field(lblDocu_02, txtDocu_02);
  ui::Placement titles(tabCheque, 0);
  titles.wide(lvwAccount).buttons({cmdAdd, cmdRemove, cmdClear});
  build_trace_page();
}

void frmCad_Cheques::Form_Load() {
  Voq_Proc::CenterForm(*this);
  lvwAccount.SetView(ui::lvwReport);
  lvwAccount.SetFullRowSelect(true);
  // The columns must stay in the order of kNota to kNatureza, because AddTitle and the readers
  // address the sub-items by those positions.
  lvwAccount.ClearColumns();
  lvwAccount.AddColumn(-1, "", "Tipo", 1931, ui::lvwColumnLeft);
  lvwAccount.AddColumn(-1, "", "Nota", 2036, ui::lvwColumnRight);
  lvwAccount.AddColumn(-1, "", "Documento", 2381, ui::lvwColumnCenter);
  lvwAccount.AddColumn(-1, "", "Val. Emissão", 2064, ui::lvwColumnRight);
  lvwAccount.AddColumn(-1, "", "Val. Líquido", 1879, ui::lvwColumnRight);
  // Zero width keeps the title's key and kind out of sight while links() and the drawer lookups
  // still read them from the row.
  lvwAccount.AddColumn(-1, "", "Pkey", 0, ui::lvwColumnLeft);
  lvwAccount.AddColumn(-1, "", "Natureza", 0, ui::lvwColumnLeft);
  tabCheque.SetTab(0);
  dtpData.SetValue(Marn_Generic::GetServerDate().date_part());
  // set_kind is called after each option is set, so captions and mask follow. The second pair
  // decides the starting state: a person, with CPF and RG.
  optJuridica.SetValue(true);
  set_kind(true);
  optFisica.SetValue(true);
  set_kind(false);
  // A zero limit means no limit in cmdSalvar_Click. Loading resets the limit and the key, so a
  // caller must set a limit or call VoqLoad after this has run, or the value is lost.
  valor_limite_ = vb::Currency();
  sucess_ = false;
  current_key_.clear();
}

// Changes only the captions and the mask, not the option buttons, so code that picks a kind sets
// the option too. The mask comes from the settings, one entry per kind.
void frmCad_Cheques::set_kind(bool company) {
  lblDocu_01.SetCaption(company ? "CNPJ" : "CPF");
  lblDocu_02.SetCaption(company ? "IE" : "RG");
  mskDocu_01.SetMask(
      Marn_Generic::GetSetting(company ? "MASK_DOCU_01_ENTERPRISE" : "MASK_DOCU_01_PERSON"));
}

bool frmCad_Cheques::confirm_bank() { return store::confirm_bank(txtBank_code, panBank_Desc); }

// An unreadable code leaves the other fields as they were and selects the whole text, so the next
// read or keystroke replaces it. A good read empties the box and spreads the four parts over their
// fields.
void frmCad_Cheques::Ler_Codigo() {
  std::string bank, agency, number, account;
  if (!finance::Cls_Checks::Ler_Codigo_Barras(vb::Trim(txtChequeCodBar.Text()), bank, agency,
                                              number, account)) {
    ui::MsgBox("O código de barras informado aparenta ser inválido.",
               ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    Voq_Proc::SafeSetFocus(&txtChequeCodBar);
    txtChequeCodBar.SetSelStart(0);
    txtChequeCodBar.SetSelLength(vb::Len(txtChequeCodBar.Text()));
    return;
  }
  reading_ = true;
  txtChequeCodBar.SetText("");
  reading_ = false;
  txtBank_code.SetText(bank);
  // The bank is looked up by company code followed by bank code, the same key that cmdSalvar_Click
  // puts in Bank_Fkey.
  panBank_Desc.SetCaption(store::bank_name(Session().CompanyCode + bank));
  txtSite.SetText(agency);
  txtCC.SetText(account);
  txtDocu_Numb.SetText(number);
  // The read yields no amount, so the user goes on at the value.
  Voq_Proc::SafeSetFocus(&txtValor);
}

// The row text stands for the kind: 2 gives À RECEBER, 1 gives À PAGAR, anything else an empty
// text. mnuPrimeiro_Click and name_titles_drawer compare against these exact words to get the
// number back, so a change of wording must be made in all three.
void frmCad_Cheques::AddTitle(const store::TitleLink& l) {
  ui::ListItem& item = lvwAccount.AddItem(-1, "",
                                          l.natureza == 2   ? "À RECEBER"
                                          : l.natureza == 1 ? "À PAGAR"
                                                            : "");
  item.SetSubItems(kNota, l.note.empty() ? "N/A" : l.note);
  item.SetSubItems(kDocumento, l.document);
  item.SetSubItems(kEmissao, vb::Format(db::Value(l.issue_value), "#,##0.00"));
  item.SetSubItems(kLiquido, vb::Format(db::Value(l.net_value), "#,##0.00"));
  item.SetSubItems(kPkey, l.pkey);
  item.SetSubItems(kNatureza, std::to_string(l.natureza));
}

void frmCad_Cheques::VoqLoad(const std::string& key) {
  // The key is kept even when no record is found, so CurrentKey and a later save still refer to
  // it.
  current_key_ = key;
  const std::optional<store::ChequeRecord> c = store::load_cheque(key);
  if (!c) return;
  txtBank_code.SetText(c->bank_code);
  panBank_Desc.SetCaption(c->bank_desc);
  txtSite.SetText(c->agency);
  txtCC.SetText(c->account);
  txtDocu_Numb.SetText(c->number);
  txtSacado.SetText(c->drawer);
  // A kind other than F or J leaves the option, captions and mask as they stand.
  if (vb::UCase(c->drawer_kind) == "F") {
    optFisica.SetValue(true);
    set_kind(false);
  } else if (vb::UCase(c->drawer_kind) == "J") {
    optJuridica.SetValue(true);
    set_kind(true);
  }
  // The document is set after set_kind so that it goes into the mask of its own kind.
  mskDocu_01.SetText(c->docu_01);
  txtDocu_02.SetText(c->docu_02);
  dtpData.SetValue(c->credit_date);
  txtValor.SetText(vb::Format(db::Value(c->value), "#,##0.00"));
  for (const store::TitleLink& l : store::cheque_links(key)) AddTitle(l);
  Carrega_Movimentos(key);
  // Must come last: the fields filled above would otherwise count as unsaved input when the form
  // closes.
  unsaved_.mark_saved();
}

// Shared by the three drawer menus. The kind is switched before the documents are written, so the
// number meets the right mask. Only mnuPrimeiro_Click asks for the name in capitals.
void frmCad_Cheques::fill_drawer(const store::Drawer& d, bool upper) {
  txtSacado.SetText(upper ? vb::UCase(d.name) : d.name);
  (d.company ? optJuridica : optFisica).SetValue(true);
  set_kind(d.company);
  mskDocu_01.SetText(d.docu_01);
  txtDocu_02.SetText(d.docu_02);
}

// The first argument of party_drawer separates customers (true) from suppliers (false). An empty
// key or a party that is not found leaves the drawer fields untouched.
void frmCad_Cheques::mnuCliente_Click() {
  Cls_Search_Customer search;
  search.ShowSearch(false);
  if (vb::Trim(search.CustomerKey()).empty()) return;
  const std::optional<store::Drawer> d = store::party_drawer(true, vb::Trim(search.CustomerKey()));
  if (!d) return;
  fill_drawer(*d, false);
  Voq_Proc::SafeSetFocus(&dtpData);
}

void frmCad_Cheques::mnuFornecedor_Click() {
  Cls_Search_Generic search;
  // The generic search is told which table to list, which field to search and which field to
  // return; the returned key then goes to party_drawer.
  search.Table = "Distributor";
  search.SearchField = "dist_desc";
  search.ReturnField = "dist_pkey";
  search.ShowSearch("", false);
  if (vb::Trim(search.GenericPkey()).empty()) return;
  const std::optional<store::Drawer> d = store::party_drawer(false, vb::Trim(search.GenericPkey()));
  if (!d) return;
  fill_drawer(*d, false);
  Voq_Proc::SafeSetFocus(&dtpData);
}

void frmCad_Cheques::mnuPrimeiro_Click() {
  if (lvwAccount.ItemCount() == 0) return;
  // List rows count from 1, so this is the top row; the test above keeps an empty list from
  // getting here.
  ui::ListItem& first = lvwAccount.Item(1);
  const int natureza = first.Text() == "À RECEBER" ? 2 : first.Text() == "À PAGAR" ? 1 : 0;
  const std::optional<store::Drawer> d = store::title_drawer(natureza, first.SubItems(kPkey));
  if (d) fill_drawer(*d, true);
}

void frmCad_Cheques::Form_Activate() {
  // Runs on each activation and before mark_saved, so a drawer name filled in from preset titles
  // is not asked about on closing.
  name_titles_drawer();
  // What the caller prepared is no input of the user's: closing asks only about what is typed.
  if (!activated_) unsaved_.mark_saved();
  activated_ = true;
}

void frmCad_Cheques::Form_QueryUnload(int& Cancel, int UnloadMode) {
  // Only closing through the window's own control asks here. Unload called from code arrives with
  // another mode, so cmdCancelar_Click, which has already asked, does not ask twice.
  if (UnloadMode == ui::vbFormControlMenu && Visible() && !unsaved_.may_close()) Cancel = 1;
}

void frmCad_Cheques::cmdCancelar_Click() {
  if (unsaved_.may_close()) Unload();
}

// Fills the drawer only when the titles agree on one party. With parties A, A the first title's
// drawer is used; with A, B the method returns and the name stays blank. A name already typed is
// never replaced.
void frmCad_Cheques::name_titles_drawer() {
  if (lvwAccount.ItemCount() == 0 || !vb::Trim(txtSacado.Text()).empty()) return;
  std::string party;
  for (int i = 1; i <= lvwAccount.ItemCount(); ++i) {
    ui::ListItem& item = lvwAccount.Item(i);
    const int natureza = item.Text() == "À RECEBER" ? 2 : item.Text() == "À PAGAR" ? 1 : 0;
    // Later rows without a known kind are skipped. The first row is looked up regardless, since
    // its party is what the others are compared with.
    if (natureza == 0 && i > 1) continue;
    const std::optional<store::Drawer> d = store::title_drawer(natureza, item.SubItems(kPkey));
    const std::string p = d ? d->party : std::string();
    if (i == 1)
      party = p;
    else if (p != party)
      return;
  }
  mnuPrimeiro_Click();
}

void frmCad_Cheques::cmdAdd_Click() {
  const finance::cheques::ChequeTitlesDialog& dialog = finance::cheques::cheque_titles_dialog();
  // The dialog is a callable that may not be set; the user is then told so instead of an empty
  // function being called.
  if (!dialog) return core::services::show_not_built("Associação de Cheque com Título");
  const std::optional<std::vector<finance::cheques::ChequeTitleKey>> titles = dialog();
  if (!titles) return;
  for (const finance::cheques::ChequeTitleKey& t : *titles) {
    // The dialog returns only kinds and keys, so each title is read for its display values. A
    // title that is not found adds no row.
    const std::optional<store::TitleLink> link = store::title_link(t.natureza, t.pkey);
    if (link) AddTitle(*link);
  }
}

void frmCad_Cheques::cmdRemove_Click() {
  ui::ListItem* item = lvwAccount.SelectedItem();
  // Takes the row off the list only; the stored links are dealt with when the cheque is saved.
  if (item) lvwAccount.RemoveItem(item->Index());
}

void frmCad_Cheques::refuse(const std::string& message) {
  ui::MsgBox(message, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}

// Fills just the key and kind of each link; note, document and values keep their defaults, so the
// result serves for saving and not for display.
std::vector<store::TitleLink> frmCad_Cheques::links() const {
  std::vector<store::TitleLink> out;
  for (int i = 1; i <= lvwAccount.ItemCount(); ++i) {
    // Item is not callable on a const list, hence the cast; the row is only read here.
    ui::ListItem& item = const_cast<ui::ListView&>(lvwAccount).Item(i);
    store::TitleLink l;
    l.pkey = vb::Trim(item.SubItems(kPkey));
    const std::string n = vb::Trim(item.SubItems(kNatureza));
    l.natureza = n == "1" ? 1 : n == "2" ? 2 : 0;
    out.push_back(l);
  }
  return out;
}

void frmCad_Cheques::cmdSalvar_Click() {
  // Cleared first, so a refused save cannot leave an earlier success for the caller to read.
  sucess_ = false;
  if (!store::bank_filled(txtBank_code, panBank_Desc))
    return refuse("É obrigatório o preenchimento do Banco!");
  if (vb::Trim(txtSite.Text()).empty()) return refuse("Preencha corretamente a agencia emitente!");
  if (vb::Trim(txtCC.Text()).empty())
    return refuse("Preencha corretamente a conta corrente emitente!");
  if (vb::Trim(txtDocu_Numb.Text()).empty())
    return refuse("Preencha corretamente o número do cheque!");
  if (vb::Trim(txtSacado.Text()).empty()) return refuse("Preencha corretamente o nome do Sacado!");
  const std::optional<vb::Currency> value = store::typed_value(txtValor.Text());
  if (!value) return refuse("Preencha corretamente o Valor do Cheque!");
  if (*value <= vb::Currency()) return refuse("O Valor do Cheque deve ser maior que zero!");
  // With a limit of 500.00, a cheque of 500.00 passes and one of 500.01 is refused; a limit of
  // zero skips the test.
  if (valor_limite_ > vb::Currency() && *value > valor_limite_)
    return refuse("O valor do cheque não pode ultrapassar o valor de " +
                  vb::Format(db::Value(valor_limite_), "Currency"));
  if (!dtpData.Value()) return refuse("Informe a data de crédito do cheque!");

  finance::Cls_Checks cheque;
  cheque.SetCurrentKey(current_key_);
  cheque.Bank_Fkey = Session().CompanyCode + vb::Trim(txtBank_code.Text());
  cheque.Agencia = vb::Trim(txtSite.Text());
  cheque.Conta_Corrente = vb::Trim(txtCC.Text());
  cheque.Numero = vb::Trim(txtDocu_Numb.Text());
  cheque.Sacado = vb::Trim(txtSacado.Text());
  cheque.Tipo_Sacado = optJuridica.Value() ? "J" : "F";
  // ClipText gives the typed characters without the mask's punctuation.
  cheque.Docu_01 = mskDocu_01.ClipText();
  cheque.Docu_02 = txtDocu_02.Text();
  cheque.Cred_Date = dtpData.Value()->date_part();
  cheque.Valor = *value;
  // Nothing is written in this mode and current_key_ stays as it was. The duplicate test still
  // runs, with an empty key, so the caller learns of a clash before starting its transaction.
  if (entry_only_) {
    if (store::registered_elsewhere(cheque.Bank_Fkey, cheque.Agencia, cheque.Conta_Corrente,
                                    cheque.Numero, ""))
      return refuse(kDuplicateMessage);
    sucess_ = true;
    unsaved_.mark_saved();
    Hide();
    return;
  }
  // Duplicate and Gone return with the form open, the input intact and Sucess still false, so the
  // user can correct it and try again.
  switch (store::save_cheque(cheque, links())) {
    case store::SaveResult::Duplicate:
      return refuse(kDuplicateMessage);
    case store::SaveResult::Gone:
      return refuse("Este cheque foi excluído por outro usuário. Nada foi gravado.");
    case store::SaveResult::Saved:
      break;
  }
  current_key_ = cheque.CurrentKey();
  sucess_ = true;
  // When hiding, the key stays for the caller to read. Otherwise clear_form empties it, although
  // Sucess remains true.
  if (hide_on_save_) {
    unsaved_.mark_saved();
    Hide();
    return;
  }
  clear_form();
}

void frmCad_Cheques::clear_form() {
  reading_ = true;
  txtChequeCodBar.SetText("");
  reading_ = false;
  txtBank_code.SetText("");
  txtSite.SetText("");
  txtDocu_Numb.SetText("");
  txtSacado.SetText("");
  mskDocu_01.SetText("");
  txtDocu_02.SetText("");
  txtValor.SetText("0,00");
  lvwAccount.ClearItems();
  // Without this the next cheque typed would be saved under the key of the previous one.
  current_key_.clear();
  Voq_Proc::SafeSetFocus(&txtBank_code);
  unsaved_.mark_saved();
}
