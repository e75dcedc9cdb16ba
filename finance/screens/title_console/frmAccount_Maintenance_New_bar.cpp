// The console's command bar: its build, the enabling and showing of its commands by page,
// selection, marks, nature and the user's blocking rights, and the page switching.
#include "finance/screens/title_console/frmAccount_Maintenance_New.h"
#include "platform/vb/strings.h"

namespace tc = finance::title_console;

namespace {

// One row of the command tables below. The key becomes the control's parameter, which
// CommandBars_Execute compares in upper case; icon is an image name or null, group starts a new
// group, and enabled is only the state until Atualizar_Comandos runs.
struct Command {
  int type, id;
  const char *caption, *key, *icon;
  bool group, enabled;
};

constexpr int kButton = ui::xtpControlButton;
constexpr int kSplit = ui::xtpControlSplitButtonPopup;
constexpr int kMenu = ui::xtpControlButtonPopup;
constexpr int kPopup = ui::xtpControlPopup;

}  // namespace

void frmAccount_Maintenance_New::BuildCommandBar() {
  // Clearing first lets the build run again without leaving a second set of bars.
  CommandBars.DeleteAll();
  CommandBars.SetIcons(&imgList);
  ui::CommandBar& bar = CommandBars.Add("Manutenção de Títulos", ui::xtpBarTop);
  bar.SetIconSize(32, 32);
  bar.SetShowTextBelowIcons(true);
  // Returns the new control by reference so that sub can hang child items on it in the same
  // expression.
  auto add = [&](ui::CommandBarControls& list, const Command& c) -> ui::CommandBarControl& {
    ui::CommandBarControl& control = list.Add(c.type, c.id, c.caption);
    control.SetParameter(c.key);
    control.SetBeginGroup(c.group);
    control.SetEnabled(c.enabled);
    if (c.icon) {
      // Icon ids count from 1 while the list index counts from 0, so the image at index 0 gets id
      // 1.
      control.SetIconId(imgList.IndexOf(c.icon) + 1);
      control.SetStyle(ui::xtpButtonIconAndCaption);
    }
    return control;
  };
  auto sub = [&](ui::CommandBarControl& parent, std::initializer_list<Command> items) {
    for (const Command& c : items) add(parent.Controls(), c);
  };
  ui::CommandBarControls& top = bar.Controls();
  // Apart from CNAB and Sair, the top entries start disabled and wait for Atualizar_Comandos,
  // while their child items start enabled.
  sub(add(top, {kSplit, 10, "Novo Título", "Novo", "Novo", false, false}),
      {{kButton, 11, "Lançar Título Baixado", "Novo_Baixado", nullptr, false, true},
       {kButton, 17, "Desdobramento de Título", "Novo_Desdobramento", nullptr, false, true}});
  add(top, {kButton, 15, "Novo Título Consecutivo", "Novo_Consecutivo", "Novo", false, false});
  // Shares id 17 and its key with the child item above. command_of_id looks at top entries only,
  // so it finds this button and not the child.
  add(top, {kButton, 17, "Gerar Títulos Consecutivos", "Novo_Desdobramento", "Novo_Consecutivo",
            false, false});
  sub(add(top, {kSplit, 20, "Alterar Título", "Alterar", "Alterar", true, false}),
      {{kButton, 21, "Alterar todos os Títulos Marcados", "Alterar_Lote", nullptr, false, true}});
  add(top, {kButton, 45, "Gerar Títulos", "Processar_Tit_Cons", "Processar", true, false});
  add(top, {kButton, 25, "Duplicar Título", "Duplicar", "Duplicar", false, false});
  add(top, {kButton, 40, "Excluir Título", "Excluir", "Excluir", false, false});
  add(top, {kButton, 30, "Detalhar Título", "Detalhes", "Detalhes", false, false});
  // The printing, movement, settlement, bank and CRM commands on a second row of the bar, so
  // the console fits the screen.
  ui::CommandBar& second = CommandBars.Add("Manutenção de Títulos - Baixas", ui::xtpBarTop);
  second.SetIconSize(32, 32);
  second.SetShowTextBelowIcons(true);
  second.SetDockRow(1);
  ui::CommandBarControls& top2 = second.Controls();
  // The menu has an empty key because it only opens its list, and its first child repeats id 50.
  // Lookups by id reach the menu through command_of_id and the child through its parent.
  sub(add(top2, {kMenu, 50, "Impressões", "", "Imprimir", false, false}),
      {{kButton, 50, "Imprimir Espelho do Título", "Espelho", nullptr, false, true},
       {kButton, 52, "Imprimir Boletos de Cobrança", "Boletos", nullptr, true, true},
       {kButton, 53, "Imprimir e Enviar por E-mail Boletos de Cobrança (Outlook)", "Boletos_Email",
        nullptr, false, true},
       {kButton, 51, "Imprimir Máscara de Boleto Pré-Impresso", "Espelho_Boleto", nullptr, true,
        true},
       {kButton, 55, "Imprimir Duplicata de Venda", "Espelho_Duplicata", nullptr, true, true}});
  // The reference is kept because the movement codes are appended to this same popup after its
  // fixed item.
  ui::CommandBarControl& move =
      add(top2, {kSplit, 60, "Movimentar Título", "Movimentar", "Movimentar", true, false});
  sub(move,
      {{kButton, 63, "(NOVO) Baixa Avançada de Título", "Baixa_Avancada", nullptr, true, true}});
  const std::vector<tc::BarCode> codes = tc::bar_finance_codes();
  bool separated = false;
  for (size_t i = 0; i < codes.size(); ++i) {
    // Each code gets a negative id by position, -1 for the first and -2 for the second, so it
    // can't collide with the positive ids of the fixed commands.
    ui::CommandBarControl& c = move.Controls().Add(kButton, -static_cast<int>(i + 1),
                                                   codes[i].code + " - " + codes[i].desc);
    // The # mark tells CommandBars_Execute that the rest of the parameter is a movement code key
    // and not a command name.
    c.SetParameter("#" + codes[i].key);
    // One divider goes before the first code that does not settle. It parts the two kinds only
    // when the settling codes come first in the list.
    if (!codes[i].settles && !separated) {
      c.SetBeginGroup(true);
      separated = true;
    }
  }
  add(top2, {kButton, 63, "Baixa Avançada", "Baixa_Avancada", "QUITAR", false, false});
  add(top2, {kButton, 65, "Recebimento Classificado", "RECEBIMENTO_CLASSIFICADO",
             "RECEBIMENTO_CLASSIFICADO", false, false});
  // Id 82 is used here and again under Cheques, so a child must be looked up together with its
  // parent id.
  sub(add(top2, {kPopup, 67, "Borderô", "Bordero", "Bordero", false, false}),
      {{kButton, 68, "Gerar Borderô de Pagamento", "Bordero_Gerar", nullptr, false, true},
       {kButton, 82, "Baixar Borderô", "Bordero_Baixar", nullptr, false, true}});
  add(top2, {kButton, 70, "Comissão", "Comissao", "Comissao", true, false});
  sub(add(top2, {kSplit, 80, "Cheques", "Cheques", "Cheques", false, false}),
      {{kButton, 81, "Novo Cheque", "Cheques_Novo", nullptr, false, true},
       {kButton, 82, "Atrelar Cheques", "Cheques_Atrelar", nullptr, false, true}});
  add(top2, {kButton, 90, "Renegociar", "Renegociar", "Renegociar", true, false});
  // Execution goes by key, which is why the last two items can share id 104.
  sub(add(top2, {kSplit, 100, "CNAB", "CNAB", "CNAB", true, true}),
      {{kButton, 101, "Enviar Arquivo", "CNAB_Envio", nullptr, false, true},
       {kButton, 102, "Receber Arquivo (CNAB RECEBER)", "CNAB_Retorno", nullptr, false, true},
       {kButton, 103, "Receber Arquivo (SISPAG PAGAR)", "CNAB_RETORNO_SISPAG", nullptr, false,
        true},
       {kButton, 104, "Configurações", "CNAB_Configuracao", nullptr, true, true},
       {kButton, 104, "Relatórios", "CNAB_Relatorios", nullptr, true, true}});
  add(top2, {kButton, 107, "Evento CRM e Follow-Up", "CRM", "CRM", true, false});
  add(top2, {kButton, 110, "Sair", "Sair", "Fechar", true, true});
}

// Searches only the top level of every bar, with indexes from 1, and returns null when no entry
// has the id, so callers must test the result.
ui::CommandBarControl* frmAccount_Maintenance_New::command_of_id(int id) {
  for (int b = 1; b <= CommandBars.Count(); ++b) {
    ui::CommandBarControls& top = CommandBars.Item(b).Controls();
    for (int i = 1; i <= top.Count(); ++i)
      if (top.Item(i).Id() == id) return &top.Item(i);
  }
  return nullptr;
}

// Searches all levels without regard to case. The children of an entry are tried before its next
// sibling, so "novo_desdobramento" gives the item under Novo Título and not the later top button.
ui::CommandBarControl* frmAccount_Maintenance_New::command_of_key(const std::string& key) {
  const std::string wanted = vb::UCase(key);
  // A std::function is needed because the lambda calls itself for the child controls.
  std::function<ui::CommandBarControl*(ui::CommandBarControls&)> find =
      [&](ui::CommandBarControls& list) -> ui::CommandBarControl* {
    for (int i = 1; i <= list.Count(); ++i) {
      if (vb::UCase(list.Item(i).Parameter()) == wanted) return &list.Item(i);
      if (ui::CommandBarControl* c = find(list.Item(i).Controls())) return c;
    }
    return nullptr;
  };
  for (int b = 1; b <= CommandBars.Count(); ++b)
    if (ui::CommandBarControl* c = find(CommandBars.Item(b).Controls())) return c;
  return nullptr;
}

// Works from general to specific: later calls override earlier ones for the same id, so the order
// of the blocks decides the result. It must run again whenever page, selection, marks or nature
// change.
void frmAccount_Maintenance_New::Atualizar_Comandos() {
  if (CommandBars.Count() == 0) return;
  auto cmd = [this](int id) -> ui::CommandBarControl* { return command_of_id(id); };
  auto enable = [&](std::initializer_list<int> ids, bool on) {
    for (int id : ids)
      if (ui::CommandBarControl* c = cmd(id)) c->SetEnabled(on);
  };
  auto show = [&](std::initializer_list<int> ids, bool on) {
    for (int id : ids)
      if (ui::CommandBarControl* c = cmd(id)) c->SetVisible(on);
  };
  // Finds a child by parent and child id, as several ids occur under more than one parent or also
  // at the top level.
  auto item = [&](int parent, int id) -> ui::CommandBarControl* {
    ui::CommandBarControl* p = cmd(parent);
    if (!p) return nullptr;
    for (int i = 1; i <= p->Controls().Count(); ++i)
      if (p->Controls().Item(i).Id() == id) return &p->Controls().Item(i);
    return nullptr;
  };
  auto enable_item = [&](int parent, std::initializer_list<int> ids, bool on) {
    for (int id : ids)
      if (ui::CommandBarControl* c = item(parent, id)) c->SetEnabled(on);
  };
  const int page = tabFinanceiro.Tab();
  // The right's name speaks of blocking, but a true result here means that the user may use the
  // command.
  const bool may_new = allowed("BLOQUEAR BOTÃO NOVO");
  const bool may_change = allowed("BLOQUEAR BOTÃO ALTERAR");
  const bool may_delete = allowed("BLOQUEAR BOTÃO EXCLUIR");
  const bool may_move = allowed("BLOQUEAR BOTÃO MOVIMENTAR");
  const int nature = Natureza();
  // Sets the state shared by the pages first; the page blocks below can still switch these
  // commands off.
  enable({10, 17}, may_new);
  enable({100}, true);
  if (page == kPageTitles) {
    const bool selected = !current_key().empty();
    show({10, 17, 20, 25, 30, 40, 50, 60, 63, 65, 70, 80, 90, 100, 107}, true);
    show({15, 45}, false);
    // Borderô belongs to payable titles, nature 1, and is hidden for nature 2 and for nature 0.
    show({67}, nature == 1);
    ui::CommandBarControl* moves = cmd(60);
    // Without marks the selected row decides, so the commands that need marked titles go off.
    if (Contar_Marcados(rptTitulo, 0) == 0) {
      enable({70, 90}, false);
      enable_item(20, {21}, false);
      enable_item(80, {82}, false);
      enable_item(80, {81}, true);
      if (selected) {
        enable({20}, may_change);
        enable({25}, may_new);
        enable({30, 50, 67, 80, 107}, true);
        enable({40}, may_delete);
        enable({60, 63}, may_move);
        // With nature 0 the classified receipt and these print items keep the state they had.
        if (nature != 0) {
          enable({65}, nature == 2 && may_move);
          enable_item(50, {51, 55, 52}, nature == 2);
        }
      } else {
        enable({20, 25, 30, 40, 50, 60, 63, 65, 80, 107}, false);
        enable_item(50, {51, 55}, false);
        // Stays enabled with no row selected because Baixar Borderô needs neither a selection nor
        // marks.
        enable({67}, true);
      }
      // Brings back the movement codes that the marked branch switches off, so they return when
      // the last mark is removed.
      if (moves)
        for (int i = 1; i <= moves->Controls().Count(); ++i)
          moves->Controls().Item(i).SetEnabled(true);
    } else {
      enable_item(20, {21}, true);
      enable_item(80, {82, 81}, true);
      if (nature == 1) {
        enable({70, 65}, false);
        enable_item(50, {51, 55}, false);
        enable({67}, true);
      } else if (nature == 2) {
        enable({70}, true);
        enable_item(50, {51, 55}, true);
        enable({65}, may_move);
        enable({67}, false);
      }
      enable({90, 50, 80}, true);
      enable({20}, may_change);
      // Duplicate, details and delete act on one title, so they are off while titles are marked.
      enable({25, 30, 40}, false);
      enable({60, 63}, may_move);
      if (moves) {
        // Disables every item first and then enables the advanced settlement alone; the reverse
        // order would leave that item disabled too.
        for (int i = 1; i <= moves->Controls().Count(); ++i)
          moves->Controls().Item(i).SetEnabled(false);
        if (ui::CommandBarControl* advanced = item(60, 63)) advanced->SetEnabled(true);
      }
      enable({107}, false);
    }
    // Comes last on this page to override the right to create: with both natures blocked there is
    // no title the user could enter.
    if (bBloquear_Pagar && bBloquear_Receber) enable({10, 17}, false);
  } else if (page == kPageConsultations) {
    enable({10, 17, 20, 25, 30, 40, 50, 60, 63, 65, 67, 70, 80, 90}, false);
    show({15, 45, 107}, false);
  } else if (page == kPageConsecutive) {
    show({10, 17, 20, 25, 50, 60, 63, 70, 80, 90, 100, 107}, false);
    show({15, 45}, true);
    enable({65, 67}, false);
    // Generation works on the marked templates, so it needs at least one mark, while details and
    // delete need only a selected row.
    enable({45}, Contar_Marcados(rptTitConsecutivos, 0) > 0);
    enable({15}, true);
    enable({30, 40}, !current_key().empty());
  }
}

// Clicks raised before the form is loaded are ignored. Afterwards the commands are updated first,
// then the filters are set for the chosen page.
void frmAccount_Maintenance_New::tabFinanceiro_Click() {
  if (!loaded_) return;
  Atualizar_Comandos();
  switch (tabFinanceiro.Tab()) {
    case kPageTitles:
      Bloquear_Filtros(false);
      cmdMaisFiltros.SetEnabled(true);
      // With both natures blocked, the refresh button and the two options are left as they are
      // instead of being enabled.
      if (!(bBloquear_Pagar && bBloquear_Receber)) {
        cmdRefreshGrid.SetEnabled(true);
        optPagar.SetEnabled(!bBloquear_Pagar);
        optReceber.SetEnabled(!bBloquear_Receber);
      }
      cmdLimpar.SetEnabled(true);
      break;
    case kPageConsultations:
      cboConsulta_Click();
      break;
    case kPageConsecutive:
      Bloquear_Filtros(true);
      // These controls are disabled one by one in addition to the general filter lock; the titles
      // page enables them again within the user's rights.
      for (ui::Control* c :
           std::initializer_list<ui::Control*>{&optPagar, &optReceber, &cmdMaisFiltros, &cmdLimpar})
        c->SetEnabled(false);
      optEmissao.SetValue(true);
      Carregar_Titulos_Consecutivos();
      break;
    default:
      break;
  }
}
