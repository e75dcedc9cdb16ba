// The production order form through the headless host: what it offers and loads, the checks
// and writes of its save, the component grid with its in-place edits, the programming list and
// its commands, and the race of a quantity cut against a programming saved elsewhere.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "platform/ui/constants.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui_test/test_host.h"
#include "production/orders/order_form_store.h"
#include "production/orders/order_posting.h"
#include "production/screens/orders/frmOP.h"
#include "production/tests/order_form_fixture.h"

namespace production::test {
namespace {

// Seeds rows by SQL or the fixture's helpers, drives frmOP as a user would, then compares dialog
// texts, control contents and database rows. An answer is queued on the host before the command
// that raises its dialog, and the dialogs are cleared where a test compares the whole list. New
// orders go through Load and type_new_order, existing ones through open, which sets the key
// between Load and VoqLoad. Preselection waits for Show and user_activate. The race test bypasses
// the form and calls order_form::update_order against a second connection.
TEST_F(OrderFormTest, TheFormOffersWarehousesAndMovementTypesByTheirKinds) {
  // The added rows differ in one trait apiece, so the lists show which trait filters them. QUAR is
  // offered for finished goods alone, while TERC and DA-OP appear in none of the three warehouse
  // lists. TRANSF has moty_producao = 1 like ENT and SAI, yet its kind 'T' keeps it out of both
  // movement lists. The inspection settings belong to two sites and are both listed, sorted by
  // text and not by key.
  conn().execute_script(
      "INSERT INTO Almoxarifados (almx_pkey, almx_desc, almx_quarentena) VALUES ('QUAR',"
      " 'Quarentena', true);"
      "INSERT INTO Almoxarifados (almx_pkey, almx_desc, almx_terceiros) VALUES ('TERC',"
      " 'Terceiros', true);"
      "INSERT INTO Almoxarifados (almx_pkey, almx_desc, almx_pror_fkey) VALUES ('DA-OP',"
      " 'Da OP', 'X');"
      "INSERT INTO Moviment_Type (moty_pkey, moty_desc, moty_tipo, moty_producao) VALUES"
      " ('TRANSF', 'Transferência', 'T', 1);"
      "INSERT INTO VOQ_Setting (sett_pkey, sett_valu, sett_site) VALUES"
      " ('OP_TIPO_INSPECAO_1', 'Visual', '001'), ('OP_TIPO_INSPECAO_2', 'Dimensional', '002');");
  frmOP f;
  f.Load();
  EXPECT_EQ(entries(f.cboAlmo_WIP), std::vector<std::string>{"Em processo"});
  EXPECT_EQ(entries(f.cboAlmo_Materia_Prima),
            (std::vector<std::string>{"Acabados", "Em processo", "Matéria-prima"}));
  EXPECT_EQ(entries(f.cboAlmo_Produto_Acabado),
            (std::vector<std::string>{"Acabados", "Em processo", "Matéria-prima", "Quarentena"}));
  EXPECT_EQ(entries(f.cboMoty_Entrada), std::vector<std::string>{"Entrada de produção"});
  EXPECT_EQ(entries(f.cboMoty_Saida), std::vector<std::string>{"Consumo de produção"});
  EXPECT_EQ(entries(f.cboTipoInspecao), (std::vector<std::string>{"Dimensional", "Visual"}));
  EXPECT_EQ(f.cboTipoOP.Text(), "<NÃO CLASSIFICADA>");
  // These pages stay closed while the form holds no order; the test of a loaded order finds page 3
  // open.
  for (int page : {1, 3, 4, 5}) EXPECT_FALSE(f.tabOp.TabEnabled(page)) << page;
  // Only a combo with a single candidate is preselected when the form becomes active.
  f.Show();
  f.user_activate();
  EXPECT_EQ(ui::selected_key(f.cboAlmo_WIP), kWIP);
  EXPECT_EQ(ui::selected_key(f.cboMoty_Entrada), "ENT");
  // Three warehouses qualify for raw material, so nothing is chosen for the user and the index
  // stays at -1.
  EXPECT_EQ(f.cboAlmo_Materia_Prima.ListIndex(), -1);
}

TEST_F(OrderFormTest, ANewOrderIsRefusedForEachMissingValueAndNothingIsWritten) {
  conn().execute(
      "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_type) VALUES"
      " ('I', 'C-I', 'Inativo', '4')");
  // spoil breaks one value of an otherwise complete order, message is the one dialog that must
  // follow, and name labels a failed check.
  struct Case {
    const char* name;
    std::function<void(frmOP&)> spoil;
    const char* message;
  };
  // The quantity case types 0.004, which is above zero but becomes 0.00 once cut to two decimals,
  // so the check has to run on the cut value.
  const Case cases[] = {
      {"no product", [](frmOP& f) { f.perProduto.ClearField(); }, "Defina o produto primeiro."},
      {"inactive",
       [](frmOP& f) {
         // The three parts are set by hand, without RaiseLookup, so the inactive product reaches
         // the save whatever a lookup would have done with it.
         f.perProduto.SetCode("C-I");
         f.perProduto.SetKey("I");
         f.perProduto.SetDescription("Inativo");
       },
       "O produto selecionado encontra-se em situação cadastral INATIVO. Para utilizar este "
       "produto solicite ao administrador do sistema a sua alteração cadastral para ATIVO."},
      {"cut to zero", [](frmOP& f) { f.txtQtde.SetValue(0.004); },
       "A quantidade deve ser superior a zero."},
      {"no cost basis", [](frmOP& f) { f.cboCusto.SetListIndex(-1); },
       "Selecione o tipo de valorização estimada para a Ordem de Produção."},
      {"no exit type", [](frmOP& f) { f.cboMoty_Saida.SetListIndex(-1); },
       "Selecione corretamente os movimentos de entrada e saída."},
      {"no warehouse", [](frmOP& f) { f.cboAlmo_WIP.SetListIndex(-1); },
       "Selecione corretamente os almoxarifados de matéria-prima, de \"em processo\" e de "
       "produto acabado."},
  };
  // A fresh form is filled completely before it is spoiled, so a single fault is present and the
  // order of the checks inside the save cannot hide it. A refusal must leave the form loaded for
  // the user to correct the value.
  for (const Case& c : cases) {
    frmOP f;
    f.Load();
    type_new_order(f);
    c.spoil(f);
    host.clear_dialogs();
    host.answer(c.message, ui::vbOK);
    f.cmdSalvar_Click();
    ASSERT_EQ(host.dialog_texts(), std::vector<std::string>{c.message}) << c.name;
    EXPECT_TRUE(f.loaded()) << c.name;
  }
  // The six refusals must leave no row behind. The order saved next gets 0000000001, so they used
  // up no number either.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Production_Order"), "0");

  frmOP f;
  f.Load();
  // The quantity is cut, not rounded: 12.3456 becomes 12.34, where rounding would give 12.35. The
  // component requirement is computed from the cut value, 12.34 x 2.5 = 30.85; the typed value
  // would give 30.864.
  type_new_order(f, 12.3456);
  host.clear_dialogs();
  host.answer("Ordem de Produção gerada: 0000000001.", ui::vbOK);
  f.cmdSalvar_Click();
  EXPECT_EQ(host.dialog_texts(), std::vector<std::string>{"Ordem de Produção gerada: 0000000001."});
  // Unlike a refusal, a successful save unloads the form.
  EXPECT_FALSE(f.loaded());
  // trim_scale drops trailing zeros, so the comparison does not depend on the column's scale. M is
  // how the first entry of cboCusto, the one type_new_order picks, is stored.
  EXPECT_EQ(scalar("SELECT pror_docu_numb || ' ' || trim_scale(pror_qty)::text || ' ' ||"
                   " pror_custo_sugerido FROM Production_Order"),
            "0000000001 12.34 M");
  EXPECT_EQ(number("SELECT poit_qty_requisitado FROM Production_Order_Moviment_Itens"), "30.85");
}

TEST_F(OrderFormTest, ATypedNumberIsNormalisedAndAnExistingOneIsUsedOnlyAfterYes) {
  OrderRequest r = request("P", 5);
  // The existing order holds the number in its normalised form, so the clash appears only if the
  // typed text is normalised before the lookup.
  r.sCustom_Docu_Numb = "0000000ABC";
  add(r);
  // Both answers run against the same stored order. The final count of 2 is that order plus the
  // one saved after Yes, so No wrote nothing.
  for (int answer : {ui::vbNo, ui::vbYes}) {
    frmOP f;
    f.Load();
    type_new_order(f);
    f.optCodeManual.SetValue(true);
    // The text is trimmed, put in capitals and filled with zeros on the left to ten characters: "
    // abc " becomes 0000000ABC.
    f.txtDocu_Numb.SetText("  abc ");
    host.answer(
        "ATENÇÃO! Já existe uma Ordem de Produção com número 0000000ABC lançada. Numerações "
        "iguais podem induzir ao erro e não identificar visualmente cada uma das Ordes de "
        "Produção. Confirma utilização deste código?",
        answer);
    // The message with the generated number is expected after Yes alone, since No ends the save
    // before anything is written.
    if (answer == ui::vbYes) host.answer("Ordem de Produção gerada: 0000000ABC.", ui::vbOK);
    f.cmdSalvar_Click();
    // This holds after No as well: the field is rewritten before the question is asked.
    EXPECT_EQ(f.txtDocu_Numb.Text(), "0000000ABC");
  }
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Production_Order WHERE pror_docu_numb = '0000000ABC'"),
            "2");
}

TEST_F(OrderFormTest, ALoadedOrderShowsItsHeaderAndARelabelledQuantityChangeIsSavedWhole) {
  OrderRequest r = request("P", 120);
  r.sProd_Desc_Tecn = "Antiga";
  const std::string order = add(r);
  // Together the two programmings take 100 of the 120 units, which is the floor for any later cut
  // of the order. Their dates fix their order in the sequence labels.
  const std::string first = programming(order, 40, "2024-03-05 08:00");
  const std::string second = programming(order, 60, "2024-03-06 08:00");
  frmOP f;
  open(f, order);
  EXPECT_EQ(f.txtDocu_Numb.Text(), "0000000001");
  EXPECT_EQ(f.panOwner_Cuse_Fkey.Caption(), "Ana Souza");
  EXPECT_EQ(f.cboAlmo_Materia_Prima.Text(), "");  // the order's own, selected on activation
  f.Show();
  f.user_activate();
  EXPECT_EQ(ui::selected_key(f.cboAlmo_Materia_Prima), kMP);
  EXPECT_EQ(f.cboCusto.Text(), "Custo de Reposição");
  EXPECT_TRUE(f.tabOp.TabEnabled(3));
  EXPECT_FALSE(f.perProduto.Enabled());
  EXPECT_EQ(f.lvwOP_Moviment.ItemCount(), 2);

  // 90 is below the 100 already programmed, so the save must stop and the stored 120 must survive.
  f.txtQtde.SetValue(90);
  // This answer is keyed on words that do not occur in the message text compared below.
  host.answer("Parâmetro Inválido", ui::vbOK);
  f.cmdSalvar_Click();
  EXPECT_EQ(host.dialog_texts().back(),
            "O Saldo a Produzir não pode ser inferior ao saldo já programado ou produzido.");
  EXPECT_EQ(number("SELECT pror_qty FROM Production_Order"), "120");

  // Raising the order to 150 changes more than its header. The labels are rebuilt as running
  // ranges over the new total, 1-40 and then 41-100 of 150, and the component requirement becomes
  // 150 x 2.5 = 375. The description typed at the same time must be saved with them.
  f.txtQtde.SetValue(150);
  f.txtDesc_Tecn.SetText("Nova descrição");
  host.answer("Alteração de Demanda", ui::vbYes);
  f.cmdSalvar_Click();
  EXPECT_FALSE(f.loaded());
  EXPECT_EQ(scalar("SELECT prom_qty_sequencia FROM Production_Order_Moviment WHERE prom_pkey ="
                   " $1",
                   {db::Value(first)}),
            "1-40/150");
  EXPECT_EQ(scalar("SELECT prom_qty_sequencia FROM Production_Order_Moviment WHERE prom_pkey ="
                   " $1",
                   {db::Value(second)}),
            "41-100/150");
  EXPECT_EQ(lines(order), "Q:375:2.5");
  EXPECT_EQ(scalar("SELECT pror_desc_tecn FROM Production_Order"), "Nova descrição");
}

// Another workstation saves a programming of 100 while this one cuts the order to 90: the
// cut waits for the other's lock, counts the new programming and is refused.
TEST_F(OrderFormTest, AProgrammingSavedMeanwhileElsewhereStopsTheQuantityCut) {
  const std::string order = add(request("P", 120));
  // The other workstation needs a connection of its own, because a transaction is never blocked by
  // its own row locks.
  db::Connection other(params());
  other.begin_transaction();
  // The lock is taken before the insert and held until the commit, so the cut cannot slip in
  // between. Until then the new programming is invisible to other connections.
  other.execute("SELECT 1 FROM Production_Order WHERE pror_pkey = $1 FOR UPDATE",
                {db::Value(order)});
  other.execute("INSERT INTO Production_Order_Moviment (prom_pror_fkey, prom_qty) VALUES ($1, 100)",
                {db::Value(order)});
  // The delay leaves time for update_order to start and meet the lock while the main thread is
  // inside the call. From here to the join, the connection belongs to this thread alone.
  std::thread commit([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    other.commit();
  });
  order_form::OrderUpdate u;
  u.quantity = 90;
  // A count made before the lock was granted would find nothing programmed and let 90 through.
  // Counted afterwards, the 100 units exceed 90 and the result is BelowProgrammed.
  const order_form::UpdateOutcome outcome =
      order_form::update_order(Session().Connection(), order, u, 120);
  // The join comes before the checks, since destroying a thread that is still joinable terminates
  // the program.
  commit.join();
  EXPECT_EQ(outcome, order_form::UpdateOutcome::BelowProgrammed);
  EXPECT_EQ(number("SELECT pror_qty FROM Production_Order"), "120");
}

TEST_F(OrderFormTest, TheComponentGridShowsUseStockAndCostsOfBothKindsOfLines) {
  // Q gets the type that the save of a new order calls INATIVO; its code cell is expected in bold
  // on red further down.
  conn().execute("UPDATE Product SET prod_type = '4' WHERE prod_pkey = 'Q'");
  product("R");
  stock_in("Q", kMP, 100, 2);
  stock_in("R", kPA, 7, 1);
  const std::string order = add(request("P", 10));
  const std::string prom = programming(order, 4, "2024-03-05 08:00");
  conn().execute("UPDATE Production_Order_Moviment SET prom_qty_produzido = 4 WHERE prom_pkey = $1",
                 {db::Value(prom)});
  // R is not in the sheet of P. Its line names the programming as well as the order, which makes
  // it the second kind of line in the grid.
  conn().execute(
      "INSERT INTO Production_Order_Moviment_Itens (poit_pror_fkey, poit_prom_fkey, poit_prod_fkey,"
      " poit_qty_requisitado, poit_custo_unitario) VALUES ($1, $2, 'R', 3, 1.5)",
      {db::Value(order), db::Value(prom)});
  frmOP f;
  open(f, order);
  // Row 0 holds the headings, so three rows mean one line for Q and one for R.
  ASSERT_EQ(f.grdItens.Rows(), 3);
  // Joining the 17 columns with bars compares a whole row at once, including empty cells and the
  // number of decimals.
  const auto row = [&](int r) {
    std::string out;
    for (int c = 0; c < 17; ++c) out += (c ? "|" : "") + f.grdItens.TextMatrix(r, c);
    return out;
  };
  // Q: 25 required, 10 used (4 produced x 2.5), reserved 25 of the 100 in stock, (4 - 4) x 2.5
  // still programmed; R: added in the programming, its stock over every warehouse.
  EXPECT_EQ(row(1),
            "C-Q|Produto Q||2.500|25.000|10.000|75.000|25.000|0.000|100.000|100.000||0.00|0.00|"
            "0.00|0.00|0.00000");
  // The cost of the line is 3 x 1.50 = 4.50. Quantities of this kind of line show five decimals
  // where those of Q show three.
  EXPECT_EQ(row(2),
            "C-R|Produto R||0.00000|0.00000|3.00000|7.00|0.00|0.00||||1.50|4.50|0.00|0.00|"
            "0.00000");
  // The colour and font properties describe the current cell, so row and column must be set before
  // they are read.
  f.grdItens.SetRow(1);
  f.grdItens.SetCol(0);
  EXPECT_EQ(f.grdItens.CellBackColor(), ui::RGB(255, 0, 0));
  EXPECT_TRUE(f.grdItens.CellFontBold());
  f.grdItens.SetRow(2);
  f.grdItens.SetCol(5);
  EXPECT_EQ(f.grdItens.CellBackColor(), ui::RGB(192, 192, 255));
}

TEST_F(OrderFormTest, CellEditsReplaceTheLineOrWriteItAndRefuseBadValues) {
  const std::string order = add(request("P", 10));
  frmOP f;
  open(f, order);
  // Column 3 is the use per unit and column 4 the total for the order of 10, and editing one
  // recalculates the other: 2 per unit gives 20, then a total of 30 gives 3 per unit.
  edit_cell(f, 1, 3, "2");
  EXPECT_EQ(lines(order), "Q:20:2");
  edit_cell(f, 1, 4, "30");
  EXPECT_EQ(lines(order), "Q:30:3");
  EXPECT_EQ(f.grdItens.TextMatrix(1, 4), "30.000");
  // Zero and text are refused for quantities, text and a negative value for amounts, with a
  // different message for the two groups.
  for (auto [col, typed, message] :
       {std::tuple{3, "0", "Saldo inválido!"}, std::tuple{4, "x", "Saldo inválido!"},
        std::tuple{14, "abc", "Valor inválido!"}, std::tuple{12, "-1", "Valor inválido!"}}) {
    host.clear_dialogs();
    host.answer(message, ui::vbOK);
    edit_cell(f, 1, col, typed);
    EXPECT_EQ(host.dialog_texts(), std::vector<std::string>{message}) << col << typed;
  }
  // The four refused edits left the stored line as the last accepted one made it.
  EXPECT_EQ(lines(order), "Q:30:3");
  // Costs are cut to two decimals too: 1.239 becomes 1.23, and the line total 30 x 1.23 = 36.90.
  // Rounding to 1.24 would give 37.20.
  edit_cell(f, 1, 12, "1.239");
  EXPECT_EQ(f.grdItens.TextMatrix(1, 12), "1.23");
  EXPECT_EQ(f.grdItens.TextMatrix(1, 13), "36.90");
  // A text longer than the column takes is shortened to 100 characters instead of failing the
  // write.
  edit_cell(f, 1, 11, std::string(120, 'x'));
  EXPECT_EQ(scalar("SELECT trim_scale(poit_custo_unitario)::text || ' ' ||"
                   " length(poit_tipo_produto) FROM Production_Order_Moviment_Itens"),
            "1.23 100");

  // Read-only: no editor opens and nothing changes.
  frmOP view;
  open(view, order, false);
  view.grdItens.SetRow(1);
  view.grdItens.SetCol(3);
  // The double click is raised directly because edit_cell would go on to type into TxtCell even if
  // it had not opened.
  view.grdItens_DblClick();
  EXPECT_FALSE(view.TxtCell.Visible());
}

TEST_F(OrderFormTest, TheProgrammingListShowsKindsAndStatesAndTheCommandsCheckTheirCase) {
  const std::string order = add(request("P", 100));
  // The dates ascend in the order of creation, so the programmings fill rows 1 to 5 in this order,
  // and the commands below address them by those row numbers.
  const std::string plain = programming(order, 10, "2024-03-01 08:00");
  const std::string rework = programming(order, 10, "2024-03-02 08:00", 2);
  const std::string pending = programming(order, 10, "2024-03-03 08:00", 3);
  const std::string invoiced = programming(order, 10, "2024-03-04 08:00", 3);
  const std::string odd = programming(order, 10, "2024-03-05 08:00", 9);
  // The detail row turns the rework into EM PRODUÇÃO and the end date turns the last one into
  // CONCLUÍDO. The link to NF changes no displayed state and matters when that row is cancelled.
  // Kind 9 is unknown to the list, which shows it as an error instead of dropping it.
  conn().execute_script(
      "INSERT INTO Production_Order_Moviment_Detail (prmd_prom_fkey) VALUES ('" + rework +
      "');"
      "UPDATE Production_Order_Moviment SET prom_romaneio_fiou_fkey = 'NF' WHERE prom_pkey = '" +
      invoiced + "';" + "UPDATE Production_Order_Moviment SET prom_end__date = '2024-03-06'" +
      " WHERE prom_pkey = '" + odd + "';");
  frmOP f;
  open(f, order);
  std::vector<std::string> shown;
  for (int i = 1; i <= f.lvwOP_Moviment.ItemCount(); ++i)
    shown.push_back(f.lvwOP_Moviment.Item(i).SubItems(1) + " " +
                    f.lvwOP_Moviment.Item(i).SubItems(10));
  EXPECT_EQ(shown, (std::vector<std::string>{"PRODUÇÃO PROGRAMADO", "RETRABALHO EM PRODUÇÃO",
                                             "ROMANEIO PROGRAMADO", "ROMANEIO PROGRAMADO",
                                             "!!ERRO!! CONCLUÍDO"}));
  // Runs the command of that key on the programming in that row (0: none selected).
  const auto run = [&](int item, const std::string& key) {
    for (int i = 1; i <= f.lvwOP_Moviment.ItemCount(); ++i)
      f.lvwOP_Moviment.Item(i).SetSelected(i == item);
    host.clear_dialogs();
    // Commands sit either in a menu of the bar or on the bar itself, so both levels are searched
    // by their parameter. The first match runs and returns; FAIL is reached when no control has
    // the key.
    ui::CommandBarControls& bar = f.CommandBars_Progr.Item(1).Controls();
    for (int i = 1; i <= bar.Count(); ++i) {
      ui::CommandBarControls& menu = bar.Item(i).Controls();
      for (int j = 1; j <= menu.Count(); ++j) {
        if (menu.Item(j).Parameter() == key) return f.CommandBars_Progr_Execute(menu.Item(j));
      }
      if (bar.Item(i).Parameter() == key) return f.CommandBars_Progr_Execute(bar.Item(i));
    }
    FAIL() << key;
  };
  const auto ok = [&](const std::string& text) { host.answer(text, ui::vbOK); };
  ok("Programação por Romaneio devem ser baixadas mediante emissão de nota fiscal.");
  run(3, "Produzir");
  EXPECT_EQ(host.dialog_texts(),
            std::vector<std::string>{"Programação por Romaneio devem ser baixadas mediante "
                                     "emissão de nota fiscal."});
  // The production is written behind the form's back, so the list has to be reloaded before the
  // command can see it. Producing 10 of 10 is enough to count as finished, although no end date is
  // set.
  conn().execute(
      "UPDATE Production_Order_Moviment SET prom_qty_produzido = 10 WHERE prom_pkey ="
      " $1",
      {db::Value(plain)});
  f.Carregar_Programacoes();
  ok("A programação selecionada já foi concluída.");
  run(1, "Produzir");
  EXPECT_EQ(host.dialog_texts(),
            std::vector<std::string>{"A programação selecionada já foi concluída."});
  // Cancelling a shipping list: refused without the right, then case by case.
  ok("Seu usuário não possui permissão para cancelar romaneios de produção.");
  run(3, "Cancelar_Romaneio");
  EXPECT_EQ(host.dialog_texts(),
            std::vector<std::string>{"Seu usuário não possui permissão para cancelar romaneios "
                                     "de produção."});
  // The right is granted while the form is open and works for the next command, so it is looked up
  // when the command runs, not when the form loads.
  conn().execute(
      "INSERT INTO VOQ_Function_Security_User (fscu_cuse_fkey, fscu_fuse_fkey) SELECT $1,"
      " fuse_pkey FROM VOQ_Function_Security WHERE fuse_function_name = 'PODE EXCLUIR"
      " PROGRAMAÇÃO DE PRODUÇÃO' AND fuse_form_name = 'frmOP' AND fuse_menu = 'mnuProdMaint'",
      {db::Value(Session().UserKey)});
  ok("Somente Programações por Romaneio pendentes podem ser canceladas.");
  // Row 1 is an ordinary production programming, so its kind rules out the cancellation.
  run(1, "Cancelar_Romaneio");
  EXPECT_EQ(host.dialog_texts(),
            std::vector<std::string>{"Somente Programações por Romaneio pendentes podem ser "
                                     "canceladas."});
  ok("Este romaneio já foi vinculado em Nota Fiscal. Somente Programações por Romaneio "
     "pendentes podem ser canceladas.");
  // Row 4 is of the right kind and has no end date, but its link to an invoice blocks it.
  run(4, "Cancelar_Romaneio");
  EXPECT_EQ(host.dialog_texts(),
            std::vector<std::string>{"Este romaneio já foi vinculado em Nota Fiscal. Somente "
                                     "Programações por Romaneio pendentes podem ser canceladas."});
  host.answer("Confirma cancelamento deste romaneio?", ui::vbYes);
  ok("Programação por Romaneio cancelada com sucesso.");
  run(3, "Cancelar_Romaneio");
  EXPECT_EQ(host.dialog_texts().back(), "Programação por Romaneio cancelada com sucesso.");
  // Cancelling keeps the row and shows its new state at once. In the table it sets both the
  // cancelled flag and the end date.
  EXPECT_EQ(f.lvwOP_Moviment.Item(3).SubItems(10), "CANCELADO");
  EXPECT_EQ(scalar("SELECT prom_romaneio_cancelado || ' ' || (prom_end__date IS NOT NULL) FROM"
                   " Production_Order_Moviment WHERE prom_pkey = $1",
                   {db::Value(pending)}),
            "1 true");
  // Deleting the unproduced rework programming after its one question.
  host.answer("Confirma a exclusão da seqüência?", ui::vbYes);
  run(2, "Excluir");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Production_Order_Moviment WHERE prom_pkey = $1",
                   {db::Value(rework)}),
            "0");
  // One of the five rows is gone; the cancelled shipping list is still counted.
  EXPECT_EQ(f.lvwOP_Moviment.ItemCount(), 4);
  // A command that needs a selection does nothing without one.
  run(0, "Detalhes");
  // run clears the dialogs before the command, so an empty list means that Detalhes itself raised
  // none.
  EXPECT_TRUE(host.dialogs().empty());
}

}  // namespace
}  // namespace production::test
