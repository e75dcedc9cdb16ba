/*
 * Builds, lays out, loads and saves the settings page for sales budgets. Most switches come from
 * one table whose order is shared by the boxes made from it, so loading and saving walk both by
 * the same index. Some switches and the contact format exist in two copies, one captioned for
 * budgets and one for orders; a click on either copies its state to the other, and saving reads
 * only the first. User changes are reported to the editor through NoteChange. The editor's loading
 * flag must be on during load, or the handlers would treat stored values as user changes.
 */
#include "shell/screens/settings_pages/settings_page_budgets.h"

#include <cmath>
#include <stdexcept>

#include "platform/vb/strings.h"
#include "shell/screens/settings_pages/settings_fields.h"

namespace shell {
namespace {

constexpr int kMemoLength = 100;
constexpr int kNumberLength = 12;

// The switches of the page, in the order they are saved; the shared ones are apart.
constexpr SwitchEntry kSwitches[] = {
    {"DELETE_SEBU_VALIDATE", "Chk_DELETE_SEBU_VALIDATE",
     "(*) Liberar EXCLUSÃO do orçamento somente mediante autorização do gerente"},
    {"PASS_TO_GENERATE_SELL_ORDER", "chk_PASS_TO_GENERATE_SELL_ORDER",
     "Permitir geração de pedido de venda somente mediante autorização do gerente"},
    {"DELETE_BUDGET_ON_CONVERSION", "chk_DELETE_BUDGET_ON_CONVERSION",
     "Excluir o orçamento após geração do pedido de venda"},
    {"SEBU_COPY_CRM_TO_VIVI", "chk_SEBU_COPY_CRM_TO_VIVI",
     "Copiar os Eventos de CRM para o Pedido de Venda no momento da geração do Pedido através "
     "do Orçamento"},
    {"SEBU_GERAR_AUTOMATICO", "chk_SEBU_GERAR_AUTOMATICO",
     "Gerar pedido de todo saldo do orçamento automaticamente, sem exibir tela de confirmação e "
     "seleção de itens"},
    {"SEBU_TO_VIVI_NO_F6", "chk_SEBU_TO_VIVI_NO_F6",
     "Impedir que produtos descartáveis sejam transferidos para Pedido de Venda, obrigando a "
     "formalização do produto"},
    {"SEBU_AUTO_PAGAMENTO", "chk_SEBU_AUTO_PAGAMENTO",
     "Preencher a Condição de Pagamento automaticamente conforme a preenchida no cadastro do "
     "cliente"},
    {"SEBU_AUTO_TRANSPORTADORA", "chk_SEBU_AUTO_TRANSPORTADORA",
     "Preencher a Transportadora automaticamente conforme a preenchida no cadastro do cliente"},
    {"SEBU_AUTO_VENDEDOR_1", "chk_SEBU_AUTO_VENDEDOR_1",
     "Preencher o Vendedor 1 automaticamente conforme a preenchida no cadastro do cliente"},
    {"SEBU_AUTO_VENDEDOR_1_LOCK", "chk_SEBU_AUTO_VENDEDOR_1_Lock",
     "Impedir alteração de Vendedor 1"},
    {"SEBU_AUTO_VENDEDOR_2", "chk_SEBU_AUTO_VENDEDOR_2",
     "Preencher o Vendedor 2 automaticamente conforme a preenchida no cadastro do cliente"},
    {"SEBU_FRETE_CIF_DEFAULT", "chk_SEBU_FRETE_CIF_DEFAULT",
     "Manter a modalidade de frete padronizada em CIF nos novos orçamentos (Se desmarcado o "
     "padrão será FOB)"},
    {"SEBU_WARN_BENEF", "chk_SEBU_WARN_BENEF",
     "Emitir aviso caso não haja preenchimento do beneficiário do programa de pontuação por "
     "compras"},
    {"SEBU_FORCAR_TIPO_PAGAMENTO", "chk_SEBU_FORCAR_TIPO_PAGAMENTO",
     "Obrigar preenchimento do Tipo de Pagamento na definição das duplicatas"},
    {"SEBU_EDIT_PROD_DESC", "chk_SEBU_EDIT_PROD_DESC",
     "Permitir editar a descrição do produto lançado no Orçamento mediante duplo clique no grid "
     "de itens"},
    {"SEBU_IGNORAR_INATIVOS", "chk_SEBU_IGNORAR_INATIVOS",
     "Permitir produtos INATIVOS no Orçamento"},
    {"VIVI_SEBU_BLOCK_EMISSAO", "chk_VIVI_SEBU_BLOCK_EMISSAO",
     "Bloquear alteração da Data de Emissão"},
    {"SEBU_FORCE_REVISION_ON_PRINT", "chk_SEBU_FORCE_REVISION_ON_PRINT",
     "Impedir alteração obrigando revisão após orçamento ter sido impresso pela primeira vez."},
    {"SEBU_LOCK_DUPLICACAO", "chk_SEBU_LOCK_DUPLICACAO", "Bloquear Duplicação de Orçamentos"},
    {"SEBU_BLOCK_NOVO_DT_PROX_ACAO", "chk_SEBU_BLOCK_NOVO_DT_PROX_ACAO",
     "Bloquear novo orçamento se houver Data Próxima Ação pendente (CRM)"},
    {"SEBU_ALTERAR_POSICAO_FOLLOWUP", "chk_SEBU_ALTERAR_POSICAO_FOLLOWUP",
     "Permitir editar registro de follow-up de posição criados no mesmo dia"},
};
// The one switch of the table stored as "S" or "N" instead of "1" or "0"; load and collect both
// single it out by this key.
constexpr const char* kDeleteOnConversion = "DELETE_BUDGET_ON_CONVERSION";

// A caption's position is the number stored for that format, so reordering the list would change
// the meaning of values already saved.
constexpr const char* kContactCaptions[kContactFormats] = {
    "Nome", "Nome + E-mail", "Nome + Telefone + E-mail", "Nome + Telefone + E-mail + Cidade",
    "Cidade + Telefone + E-mail + Nome"};
constexpr const char* kContactFrameCaption =
    "Seleção de Contatos: Ao selecionar contato(s) em Orçamento/Pedido, o que deve ser trazido?";

struct Memo {
  const char* key;
  const char* caption;
};
// lay_out takes these captions by position and pairs each with a text box named there, so a new
// order here needs the same change in lay_out.
constexpr Memo kMemos[] = {{"SEBU_MEMO_EMBALAGEM", "Obs. Embalagem:"},
                           {"SEBU_MEMO_GARANTIA", "Obs. de Garantia:"},
                           {"SEBU_MEMO_VALIDADE", "Obs. de Validade:"},
                           {"SEBU_MEMO_ENTREGA", "Obs. de Entrega:"}};

struct Number {
  const char* key;
  const char* caption;
};
// Paired by position with the number boxes in lay_out, like the memo captions.
constexpr Number kNumbers[] = {
    {"SEBU_VALIDADE_ORCAMENTO", "Prazo de Validade Máximo (0 para indefinido):"},
    {"SEBU_DIAS_ENTREGA_PADRAO", "Prazo de Entrega Padrão (Dias):"},
    {"SEBU_MAX_DAY_NEXT_ACTION",
     "Prazo Máximo para Data de Próxima Ação no controle de Posição de Orçamentos (em Dias):"},
    {"SEBU_MAX_DESCONTO",
     "Percentual padrão MÁXIMO de Desconto sobre o produto (0,00 para desativar)..........."},
};

}  // namespace

// The boxes come back in the order of the entries: box i belongs to entry i, which check, load and
// collect rely on. Each click handler keeps a reference to the editor, so the editor must outlive
// the boxes.
std::vector<std::unique_ptr<ui::CheckBox>> make_switches(frmControl_Panel_Settings& editor,
                                                         std::span<const SwitchEntry> entries) {
  std::vector<std::unique_ptr<ui::CheckBox>> boxes;
  for (const SwitchEntry& s : entries) {
    boxes.push_back(std::make_unique<ui::CheckBox>(&editor, s.name, s.caption));
    boxes.back()->Click = [&editor] { editor.NoteChange(); };
  }
  return boxes;
}

// Creates the controls that are not plain members, then sets limits and handlers. The table's
// switches are made before the body runs, so the body can replace the handler of one of them at
// its end.
BudgetsSettingsPage::BudgetsSettingsPage(frmControl_Panel_Settings& editor)
    : SettingsPage(editor), switches_(make_switches(editor, kSwitches)) {
  // A table used only during construction. Its first column refers to the page's own arrays, so
  // filling copies here fills the page.
  struct Shared {
    std::array<std::unique_ptr<ui::CheckBox>, 2>& copies;
    const char* name;
    const char* budget_caption;
    const char* order_caption;
    int budget_index;  // the control-array index of this page's copy
  } shared[] = {
      {chk_SELLER_SHOW_ALL_MOTY, "chk_SELLER_SHOW_ALL_MOTY",
       "Disponibilizar todos os tipos de movimento disponíveis para uso no Orçamento, e não "
       "apenas os de Venda",
       "Disponibilizar todos os tipos de movimento disponíveis para uso no Pedido de Venda, e não "
       "apenas os de Venda",
       0},
      {chk_SELLER_PRICE_STANDARD, "chk_SELLER_PRICE_STANDARD",
       "Forçar Preço Unitário com apenas 2 casas decimais",
       "Forçar Preço Unitário com apenas 2 casas decimais", 0},
      {chk_SELLER_BLOQ_SEM_DUPL, "chk_SELLER_BLOQ_SEM_DUPL",
       "Impedir salvar sem Definir Duplicatas", "Impedir salvar sem Definir Duplicatas", 0},
      {chk_VIVI_CONTACT_NO_REFRESH, "chk_VIVI_CONTACT_NO_REFRESH",
       "Ao abrir tela de seleção de contatos no Orçamento de Venda, não listar os contatos "
       "automaticamente (usuário deverá clicar no botão de Atualizar)",
       "Ao abrir tela de seleção de contatos no Pedido de Venda, não listar os contatos "
       "automaticamente (usuário deverá clicar no botão de Atualizar)",
       1},
  };
  for (Shared& s : shared) {
    s.copies[0] = std::make_unique<ui::CheckBox>(&editor, s.name, s.budget_caption);
    s.copies[1] = std::make_unique<ui::CheckBox>(&editor, s.name, s.order_caption);
    // Copy 0 is always this page's, whatever control index it carries: the contact-refresh switch
    // has index 1 here and 0 for the order copy, while the other three have 0 here and 1 there.
    s.copies[0]->SetIndex(s.budget_index);
    s.copies[1]->SetIndex(1 - s.budget_index);
    // Refers to the page's array itself. The handlers below capture this instead of the table row,
    // because the row is gone once the constructor returns.
    auto& copies = s.copies;
    for (int c = 0; c < 2; ++c) {
      copies[c]->Click = [this, &editor, &copies, c] {
        // While loading, load fills both copies itself, so neither the copying nor the change
        // notice is wanted.
        if (this->editor().loading()) return;
        copies[1 - c]->SetValue(copies[c]->Value());
        editor.NoteChange();
      };
    }
  }
  tabSEBU.SetTabCaption(0, "Regras e Padrões");
  tabSEBU.SetTabCaption(1, "Observações e Limites");
  for (int c = 0; c < 2; ++c) {
    fraContactFormat[c] =
        std::make_unique<ui::Frame>(&editor, "fraSELLER_SEL_CONTATO_FORMATO", kContactFrameCaption);
    fraContactFormat[c]->SetIndex(c);
    for (int i = 0; i < kContactFormats; ++i) {
      auto& option = optContactFormat[c][i];
      option = std::make_unique<ui::OptionButton>(&editor, "opt_SELLER_SEL_CONTATO_FORMATO",
                                                  kContactCaptions[i]);
      // Numbers the options across both frames: with five formats, format 2 of copy 1 gets index 1
      // * 5 + 2 = 7. The stored value is the position within one frame, not this index.
      option->SetIndex(c * kContactFormats + i);
      option->Click = [this, &editor, c, i] {
        if (this->editor().loading()) return;
        // Ticks the option at the same position in the other frame, so that both copies show the
        // same format when collect reads copy 0.
        optContactFormat[1 - c][i]->SetValue(true);
        editor.NoteChange();
      };
    }
  }
  for (ui::TextBox* memo : {&txt_SEBU_MEMO_EMBALAGEM, &txt_SEBU_MEMO_GARANTIA,
                            &txt_SEBU_MEMO_VALIDADE, &txt_SEBU_MEMO_ENTREGA}) {
    memo->SetMaxLength(kMemoLength);
    memo->Change = [&editor] { editor.NoteChange(); };
  }
  for (ui::TextBox* number : {&txt_SEBU_VALIDADE_ORCAMENTO, &txt_SEBU_DIAS_ENTREGA_PADRAO,
                              &txt_SEBU_MAX_DAY_NEXT_ACTION, &txt_SEBU_MAX_DESCONTO}) {
    number->SetMaxLength(kNumberLength);
    number->SetAlignment(ui::vbRightJustify);
    number->Change = [&editor] { editor.NoteChange(); };
  }
  // Replaces the handler make_switches gave this box, so it has to come after the boxes are made.
  // seller_1_changed calls NoteChange itself, which keeps the change from going unnoticed.
  check("SEBU_AUTO_VENDEDOR_1").Click = [this] { seller_1_changed(); };
  chk_SEBU_MEMO_ENTREGA_AUTO.Click = [this] { delivery_note_auto_changed(); };
}

// Finds the box by the position of its key in the table. The comparison is exact, including case,
// and an unknown key throws, so a mistyped key shows up at the first call.
ui::CheckBox& BudgetsSettingsPage::check(std::string_view key) const {
  for (std::size_t i = 0; i < std::size(kSwitches); ++i) {
    if (key == kSwitches[i].key) return *switches_[i];
  }
  throw std::out_of_range("no switch " + std::string(key));
}

// Makes the lock depend on the automatic seller 1: ticking the switch only makes the lock
// available, while unticking it also clears the lock.
void BudgetsSettingsPage::seller_1_changed() {
  if (editor().loading()) return;  // the lock keeps its stored value while loading
  ui::CheckBox& lock = check("SEBU_AUTO_VENDEDOR_1_LOCK");
  if (check("SEBU_AUTO_VENDEDOR_1").Value() == ui::vbChecked) {
    lock.SetEnabled(true);
  } else {
    // Cleared as well as disabled, because collect reads the value of a disabled box too and would
    // otherwise save the lock as "1" without the switch it depends on.
    lock.SetValue(ui::vbUnchecked);
    lock.SetEnabled(false);
  }
  editor().NoteChange();
}

void BudgetsSettingsPage::delivery_note_auto_changed() {
  // The note is built from the items' dates while the switch is on. Only the user's switching
  // empties it: a stored note stays as it was when the editor opens.
  const bool automatic = chk_SEBU_MEMO_ENTREGA_AUTO.Value() == ui::vbChecked;
  // Empties the note whichever way the user switches: ticking drops the typed text, and unticking
  // starts again from an empty box.
  if (!editor().loading()) txt_SEBU_MEMO_ENTREGA.SetText("");
  // Not limited to the user's clicks, so a click raised while the stored value is loaded also sets
  // whether the note can be edited.
  txt_SEBU_MEMO_ENTREGA.SetEnabled(!automatic);
  editor().NoteChange();
}

// A row of one box takes the full width; the boxes of a longer row share one line in the order
// given. The boxes are only placed here and stay owned by the caller.
void place_switches(ui::Placement& placement,
                    std::initializer_list<std::vector<ui::CheckBox*>> rows) {
  for (const std::vector<ui::CheckBox*>& row : rows) {
    if (row.size() == 1) {
      placement.wide(*row[0]);
      continue;
    }
    ui::PlacementRow pair = placement.row();
    for (ui::CheckBox* box : row) pair.field(*box);
  }
}

// Places the controls from top to bottom in the order of the calls: switches on the first inner
// tab; contact format, memos and number fields on the second. A switch added to the table must
// also be named here to get a place.
void BudgetsSettingsPage::lay_out() {
  ui::Placement(editor().tabSett_Vendas, 0).wide(tabSEBU);
  ui::Placement rules(tabSEBU, 0);
  ui::Placement page(tabSEBU, 1);
  rules.wide(fraSwitches);
  ui::Placement switches(fraSwitches);
  // Shortens the rows below. A key missing from the table throws here through check, before the
  // page is complete.
  auto c = [this](const char* key) { return &check(key); };
  place_switches(switches, {{c("DELETE_SEBU_VALIDATE")}, {c("PASS_TO_GENERATE_SELL_ORDER")}});
  // Placed between the two calls so that the note stands right under the two switches that ask for
  // a manager's authorisation.
  switches.wide(lblManagerNote);
  place_switches(switches, {{c("DELETE_BUDGET_ON_CONVERSION")},
                            {c("SEBU_COPY_CRM_TO_VIVI")},
                            {c("SEBU_GERAR_AUTOMATICO")},
                            {c("SEBU_TO_VIVI_NO_F6")},
                            {c("SEBU_AUTO_PAGAMENTO")},
                            {c("SEBU_AUTO_TRANSPORTADORA")},
                            {c("SEBU_AUTO_VENDEDOR_1"), c("SEBU_AUTO_VENDEDOR_1_LOCK")},
                            {c("SEBU_AUTO_VENDEDOR_2")},
                            {c("SEBU_FRETE_CIF_DEFAULT")},
                            {c("SEBU_WARN_BENEF")},
                            {c("SEBU_FORCAR_TIPO_PAGAMENTO"), c("SEBU_IGNORAR_INATIVOS")},
                            {c("SEBU_EDIT_PROD_DESC")},
                            {c("SEBU_FORCE_REVISION_ON_PRINT"), c("VIVI_SEBU_BLOCK_EMISSAO")},
                            {c("SEBU_BLOCK_NOVO_DT_PROX_ACAO"), c("SEBU_LOCK_DUPLICACAO")},
                            {c("SEBU_ALTERAR_POSICAO_FOLLOWUP")}});
  // Copy 0 carries the budget captions. The call comes after the page's own switches and before
  // the memos, which puts the shared switches last in their frame and the contact format first on
  // the second tab.
  lay_out_shared(switches, page, 0);
  page.wide(fraMemo);
  ui::Placement(fraMemo)
      .field(kMemos[0].caption, txt_SEBU_MEMO_EMBALAGEM)
      .field(kMemos[1].caption, txt_SEBU_MEMO_GARANTIA)
      .field(kMemos[2].caption, txt_SEBU_MEMO_VALIDADE)
      .field(kMemos[3].caption, txt_SEBU_MEMO_ENTREGA)
      .field(chk_SEBU_MEMO_ENTREGA_AUTO);
  // The first two numbers share a line; done() ends it, and the two with long captions are added
  // to the page directly.
  page.row()
      .field(kNumbers[0].caption, txt_SEBU_VALIDADE_ORCAMENTO)
      .field(kNumbers[1].caption, txt_SEBU_DIAS_ENTREGA_PADRAO)
      .done()
      .field(kNumbers[2].caption, txt_SEBU_MAX_DAY_NEXT_ACTION)
      .field(kNumbers[3].caption, txt_SEBU_MAX_DESCONTO);
}

// Places one copy of the shared controls into placements the caller supplies: the switches go into
// the first, the contact format frame into the second. Copy 0 has the budget captions and copy 1
// the order captions, and each copy can have only one place.
void BudgetsSettingsPage::lay_out_shared(ui::Placement& switches, ui::Placement& page, int copy) {
  place_switches(switches,
                 {{chk_SELLER_SHOW_ALL_MOTY[copy].get()},
                  {chk_SELLER_PRICE_STANDARD[copy].get(), chk_SELLER_BLOQ_SEM_DUPL[copy].get()},
                  {chk_VIVI_CONTACT_NO_REFRESH[copy].get()}});
  page.wide(*fraContactFormat[copy]);
  ui::Placement formats(*fraContactFormat[copy]);
  ui::PlacementRow row = formats.row();
  for (auto& option : optContactFormat[copy]) row.field(*option);
}

void BudgetsSettingsPage::load() {
  for (std::size_t i = 0; i < switches_.size(); ++i) {
    // Comparing with a string_view compares the text of the keys, not the addresses of two
    // literals.
    if (kSwitches[i].key == std::string_view(kDeleteOnConversion)) {
      // Only "S" ticks the box; any other stored text, "1" included, shows it unticked.
      switches_[i]->SetValue(read_setting(kDeleteOnConversion) == "S" ? ui::vbChecked
                                                                      : ui::vbUnchecked);
    } else {
      load_check(*switches_[i], kSwitches[i].key);
    }
  }
  txt_SEBU_MEMO_EMBALAGEM.SetText(read_setting("SEBU_MEMO_EMBALAGEM"));
  txt_SEBU_MEMO_GARANTIA.SetText(read_setting("SEBU_MEMO_GARANTIA"));
  txt_SEBU_MEMO_VALIDADE.SetText(read_setting("SEBU_MEMO_VALIDADE"));
  txt_SEBU_MEMO_ENTREGA.SetText(read_setting("SEBU_MEMO_ENTREGA"));
  load_check(chk_SEBU_MEMO_ENTREGA_AUTO, "SEBU_MEMO_ENTREGA_AUTO");
  // A blank or unreadable number shows as "0", and "30,00" shows as "30". If the user saves after
  // that, the shown text is what gets stored.
  txt_SEBU_VALIDADE_ORCAMENTO.SetText(shown_number(read_setting("SEBU_VALIDADE_ORCAMENTO")));
  txt_SEBU_DIAS_ENTREGA_PADRAO.SetText(shown_number(read_setting("SEBU_DIAS_ENTREGA_PADRAO")));
  txt_SEBU_MAX_DAY_NEXT_ACTION.SetText(shown_number(read_setting("SEBU_MAX_DAY_NEXT_ACTION")));
  txt_SEBU_MAX_DESCONTO.SetText(shown_number(read_setting("SEBU_MAX_DESCONTO")));
  for (auto* copies : {&chk_SELLER_SHOW_ALL_MOTY, &chk_SELLER_PRICE_STANDARD,
                       &chk_SELLER_BLOQ_SEM_DUPL, &chk_VIVI_CONTACT_NO_REFRESH}) {
    // The setting key is cut from the control's name: "chk_SELLER_PRICE_STANDARD" gives
    // "SELLER_PRICE_STANDARD". Renaming one of these controls would therefore read and write
    // another key.
    const std::string key = (*copies)[0]->Name().substr(4);  // the name after "chk_"
    // Both copies are filled from the setting, since the click handlers do not copy between them
    // while loading.
    for (auto& box : *copies) load_check(*box, key);
  }
  // A format outside the five, which the editor never writes, shows the first.
  const std::optional<double> n = stored_number(read_setting("SELLER_SEL_CONTATO_FORMATO"));
  // Rounds to a whole position: "2" gives 2, "2,7" gives 3, and a blank or unreadable text gives
  // 0. The range check that follows turns a stored "7" into 0, so the index below always fits the
  // array.
  long format = n ? std::lround(*n) : 0;
  if (format < 0 || format >= kContactFormats) format = 0;
  for (auto& copy : optContactFormat) copy[static_cast<std::size_t>(format)]->SetValue(true);
}

// Appends one entry per setting of the page to the save and changes no control. Every value is
// written whether or not the user touched it, except the contact format when no option is chosen.
void BudgetsSettingsPage::collect(SettingsSave& save) const {
  auto& out = save.settings;
  for (std::size_t i = 0; i < switches_.size(); ++i) {
    if (kSwitches[i].key == std::string_view(kDeleteOnConversion)) {
      // Written as "S" or "N", the form load expects back; "1" would show as unticked the next
      // time.
      out.push_back(
          setting(kDeleteOnConversion, switches_[i]->Value() == ui::vbChecked ? "S" : "N"));
    } else {
      out.push_back(setting(kSwitches[i].key, check_value(*switches_[i])));
    }
  }
  // The memos lose their outer blanks, so a note of blanks only is saved as an empty text.
  out.push_back(setting("SEBU_MEMO_EMBALAGEM", vb::Trim(txt_SEBU_MEMO_EMBALAGEM.Text())));
  out.push_back(setting("SEBU_MEMO_GARANTIA", vb::Trim(txt_SEBU_MEMO_GARANTIA.Text())));
  out.push_back(setting("SEBU_MEMO_VALIDADE", vb::Trim(txt_SEBU_MEMO_VALIDADE.Text())));
  out.push_back(setting("SEBU_MEMO_ENTREGA", vb::Trim(txt_SEBU_MEMO_ENTREGA.Text())));
  out.push_back(setting("SEBU_MEMO_ENTREGA_AUTO", check_value(chk_SEBU_MEMO_ENTREGA_AUTO)));
  // "15,50" is saved as "15,5" and an empty box as "0". A text that is no number, such as "abc",
  // goes into the save as typed and is not turned into zero.
  out.push_back(
      setting("SEBU_VALIDADE_ORCAMENTO", number_or_zero(txt_SEBU_VALIDADE_ORCAMENTO.Text())));
  out.push_back(
      setting("SEBU_DIAS_ENTREGA_PADRAO", number_or_zero(txt_SEBU_DIAS_ENTREGA_PADRAO.Text())));
  out.push_back(
      setting("SEBU_MAX_DAY_NEXT_ACTION", number_or_zero(txt_SEBU_MAX_DAY_NEXT_ACTION.Text())));
  // Decimals beyond the second are cut, not rounded: a typed "10,999" is saved as "10,99".
  out.push_back(setting("SEBU_MAX_DESCONTO", number_or_zero(txt_SEBU_MAX_DESCONTO.Text())));
  for (auto* copies : {&chk_SELLER_SHOW_ALL_MOTY, &chk_SELLER_PRICE_STANDARD,
                       &chk_SELLER_BLOQ_SEM_DUPL, &chk_VIVI_CONTACT_NO_REFRESH}) {
    // Copy 0 stands for both, since the click handlers keep the two equal; the key is saved once
    // and not once per copy.
    out.push_back(setting((*copies)[0]->Name().substr(4), check_value(*(*copies)[0])));
  }
  // No format chosen: the stored one stays.
  for (int i = 0; i < kContactFormats; ++i) {
    if (optContactFormat[0][static_cast<std::size_t>(i)]->Value()) {
      // The option's position within its frame is the stored number, which load uses as an index
      // again.
      out.push_back(setting("SELLER_SEL_CONTATO_FORMATO", std::to_string(i)));
      break;
    }
  }
}

}  // namespace shell
