// The sequenced routing sheet, opened through the hook the program's start installs: branch
// sequences with their divergent and convergent operations, the order's own sheet, typed
// standard times, the materials handed to operations, two workstations adding at once, and
// the sequences chosen for printing.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <tuple>

#include "core/reports/Cls_Crystal.h"
#include "core/screens/dialogs/frmGeneric_Combo.h"
#include "core/screens/forms/form_instances.h"
#include "forms/screens/search/frmSearch.h"
#include "platform/reports/report.h"
#include "platform/testing/support.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/report_column.h"
#include "platform/ui/report_record.h"
#include "platform/ui/report_row.h"
#include "platform/ui_test/test_host.h"
#include "production/orders/order_form_dialogs.h"
#include "production/routings/routing_ruvo.h"
#include "production/screens/routings/frmOP_FlowProcess_Sequ.h"
#include "production/screens/routings/frmOP_Prod_Plan.h"
#include "production/tests/production_fixture.h"

namespace production::test {
namespace {

namespace rs = routing_sequence;
using F = frmOP_FlowProcess_Sequ;
constexpr const char* kAddAsked = "Confirma a adição das atividades marcadas à ficha circulante?";

// P is made of Q. P's route: 10 cut on the saw (12.5 min), 20 weld on the press (5 min);
// Q's route: 10 deburr on the lathe (3 min).
class RoutingSequenceTest : public ProductionTest {
 protected:
  void SetUp() override {
    ProductionTest::SetUp();
    product("P");
    product("Q");
    sheet("P", {{"Q", 2}});
    order = add(request("P", 10));
    prom = scalar(
        "INSERT INTO Production_Order_Moviment (prom_pror_fkey, prom_qty, prom_regi_date) VALUES"
        " ($1, 10, '2024-03-05') RETURNING prom_pkey",
        {db::Value(order)});
    conn().execute_script(
        "INSERT INTO VOQ_User (cuse_pkey, cuse_alia, cuse_desc) VALUES ('0000000007', 'ANA',"
        " 'Ana');"
        "INSERT INTO Operations_And_Activities (oper_pkey, oper_desc, oper_bloqueio) VALUES"
        " ('OP-C', 'Corte', 0), ('OP-S', 'Solda', 0), ('OP-R', 'Rebarbar', 0);"
        "INSERT INTO Our_Equipments (ouqu_pkey, ouqu_desc, ouqu_memo) VALUES ('E1', 'Serra',"
        " 'fita'), ('E2', 'Prensa', ''), ('E3', 'Torno', NULL);"
        "INSERT INTO Process_Flow (prfl_pkey, prfl_master_prod_fkey, prfl_child_prod_fkey,"
        " prfl_oper_code, prfl_oper_fkey, prfl_ouqu_fkey, prfl_tempo_padrao,"
        " prfl_tempo_padrao_setup, prfl_ignorar_centro_trabalho) VALUES ('S1', 'P', 'P', 10,"
        " 'OP-C', 'E1', 12.5, 2, 1), ('S2', 'P', 'P', 20, 'OP-S', 'E2', 5, 0, 0), ('S3', 'P',"
        " 'Q', 10, 'OP-R', 'E3', 3, 0, 0)");
    grant_form_rights({.menu = "MNU_PRODUCAO_OP_NOVA", .form = "frmOP", .user = "0000000007"});
  }
  void open(const std::string& programming, const std::function<void(F&)>& steps) {
    host.on_modal<F>(steps);
    order_form_dialogs().routing_sequence(order, programming);
  }
  // Takes every operation of the product at `item` (1 P, 2 Q) into the shown sequence.
  void take(F& f, int item) {
    f.lvwItens.user_click(f.lvwItens.Item(item));
    f.cmdMarcar_Desmarcar_Click(0);
    host.answer(kAddAsked, ui::vbYes);
    f.cmdAddFlow_Click();
  }
  static std::vector<std::string> codes(const F& f) {
    std::vector<std::string> out;
    for (const ui::ReportRow* row : f.rptFicha.Rows())
      out.push_back(row->Record()->Item(F::kColSeq).display_text());
    return out;
  }
  static void select(F& f, int index) { f.rptFicha.user_select(f.rptFicha.Rows().Row(index)); }
  std::string key_of(const std::string& operation, int sequence) {
    return scalar(
        "SELECT flcr_pkey FROM Process_Flow_Report WHERE flcr_oper_fkey = $1 AND flcr_sequencia"
        " = $2",
        {db::Value(operation), db::Value(sequence)});
  }
  // The sequence's rows as "position:code:operation:divergent operation:convergent operation".
  std::string stored(int sequence) {
    return scalar(
        "SELECT string_agg(f.flcr_order || ':' || f.flcr_oper_code || ':' || f.flcr_oper_fkey ||"
        " ':' || COALESCE(d.flcr_oper_fkey, '-') || ':' || COALESCE(c.flcr_oper_fkey, '-'), ' '"
        " ORDER BY f.flcr_order) FROM Process_Flow_Report f LEFT JOIN Process_Flow_Report d ON"
        " d.flcr_pkey = f.flcr_divergente_flcr_fkey LEFT JOIN Process_Flow_Report c ON"
        " c.flcr_pkey = f.flcr_convergente_flcr_fkey WHERE f.flcr_sequencia = $1",
        {db::Value(sequence)});
  }

  ui_test::TestHost host;
  std::string order, prom;
};

TEST_F(RoutingSequenceTest, ABranchDivergesOnItsFirstOperationAndConvergesOnItsLast) {
  open(prom, [&](F& f) {
    EXPECT_FALSE(f.tabSequencia.TabVisible(1));
    EXPECT_FALSE(f.panOperacao_Divergente.Visible());
    take(f, 1);
    take(f, 2);
    EXPECT_EQ(stored(0), "1:10:OP-C:-:- 2:20:OP-S:-:- 3:30:OP-R:-:-");
    // Times, setup and the work-centre flag come from the route.
    const ui::ReportRecord& first = *f.rptFicha.Rows().Row(0).Record();
    EXPECT_EQ(first.Item(F::kColSetup).display_text(), "2.00");
    EXPECT_EQ(first.Item(F::kColIgnorar).display_text(), "S");
    // Opening a branch at the weld offers only the main operations after it.
    select(f, 1);
    host.on_modal<frmOP_FlowProcess_Sequ_Novo>([&](frmOP_FlowProcess_Sequ_Novo& d) {
      EXPECT_EQ(d.panOperacao_Divergente.Caption(), "20 | Solda");
      ASSERT_EQ(d.cboOperacoes_Convergentes.ListCount(), 1);
      EXPECT_EQ(d.cboOperacoes_Convergentes.List(0), "30 | Rebarbar");
      host.answer("selecione a operação convergente primeiro.", ui::vbOK);
      d.cmdSalvar.Click();
      d.cboOperacoes_Convergentes.SetListIndex(0);
      d.cmdSalvar.Click();
    });
    f.cmdNova_Sequencia_Click();
    EXPECT_EQ(f.Sequence(), 1);
    EXPECT_TRUE(f.panOperacao_Divergente.Visible());
    EXPECT_EQ(f.panOperacao_Divergente.Caption(), "20 | Solda");
    EXPECT_EQ(f.panOperacao_Convergente.Caption(), "30 | Rebarbar");
    EXPECT_EQ(f.rptFicha.Rows().Count(), 0);
    take(f, 1);
    EXPECT_EQ(stored(1), "1:10:OP-C:OP-S:- 2:20:OP-S:-:OP-R");
    // The last one moved up: the convergent link follows whichever is last.
    select(f, 1);
    f.cmdUP_Click();
    EXPECT_EQ(stored(1), "1:10:OP-S:OP-S:- 2:20:OP-C:-:OP-R");
    // The main sequence marks its link targets; they cannot be deleted, nor sequence 0
    // restarted while the branch exists.
    f.tabSequencia.SetTab(0);
    EXPECT_FALSE(f.panOperacao_Divergente.Visible());
    EXPECT_EQ(codes(f), (std::vector<std::string>{"10", "20 [D]", "30 [C]"}));
    select(f, 1);
    host.answer("Confirma exclusão da atividade na ficha?", ui::vbYes);
    host.answer(
        "Existem operações que divergem ou convergem para a operação selecionada, não sendo "
        "possível excluí-la.",
        ui::vbOK);
    f.cmdRemover_Ficha_Click();
    host.answer(
        "Confirma redefinição total da ficha existente na Sequência [0] ? ATENÇÃO: Esta operação "
        "é irreversível!",
        ui::vbYes);
    host.answer(
        "Existem sequencias divergindo de uma ou mais operações da Sequência [0]. Elimine essas "
        "sequências primeiro.",
        ui::vbOK);
    f.cmdRestartFicha_Click();
    EXPECT_EQ(f.rptFicha.Rows().Count(), 3);
    // Choosing "no divergent operation" clears the branch's link.
    f.tabSequencia.SetTab(1);
    select(f, 0);
    host.on_modal<frmGeneric_Combo>([](frmGeneric_Combo& d) {
      EXPECT_EQ(d.cboGeneric.List(0), "N/A - Sem Operação Divergente");
      d.cmdOk_Click();
    });
    f.cmdOperacao_Procurar_Click(true);
    EXPECT_EQ(f.panOperacao_Divergente.Caption(), "N/A");
    EXPECT_EQ(stored(1), "1:10:OP-S:-:- 2:20:OP-C:-:OP-R");
    f.cmdFechar.Click();
  });
  // Reopened, the sheet shows the tabs up to its highest sequence.
  open(prom, [&](F& f) {
    EXPECT_TRUE(f.tabSequencia.TabVisible(1));
    EXPECT_FALSE(f.tabSequencia.TabVisible(2));
    f.cmdFechar.Click();
  });
}

TEST_F(RoutingSequenceTest, BadChoicesAreRefusedAndNoThirteenthSequenceIsOpened) {
  open(prom, [&](F& f) {
    host.answer("Selecione a operação divergente primeiro.", ui::vbOK);
    f.cmdNova_Sequencia_Click();
    take(f, 1);
    // Twelve branches already: no tab for a thirteenth.
    for (int s = 1; s <= rs::kMaxSequence; ++s)
      conn().execute(
          "INSERT INTO Process_Flow_Report (flcr_pror_fkey, flcr_prom_fkey, flcr_sequencia,"
          " flcr_order, flcr_oper_code, flcr_convergente_flcr_fkey) VALUES ($1, $2, $3, 1, '10',"
          " $4)",
          {db::Value(order), db::Value(prom), db::Value(s), db::Value(key_of("OP-S", 0))});
    select(f, 0);
    host.answer("A ficha circulante já possui o número máximo de sequências (12).", ui::vbOK);
    f.cmdNova_Sequencia_Click();
    EXPECT_EQ(f.Sequence(), 0);
    f.cmdFechar.Click();
  });
}

// With no programming the sheet is the order's own: rows of its programmings never show nor
// change, and its operations move (the programming key alone would find no neighbour).
TEST_F(RoutingSequenceTest, TheOrdersOwnSheetKeepsToTheRowsWithoutProgramming) {
  conn().execute(
      "INSERT INTO Process_Flow_Report (flcr_pror_fkey, flcr_prom_fkey, flcr_sequencia,"
      " flcr_order, flcr_oper_code, flcr_oper_fkey, flcr_id) VALUES ($1, $2, 0, 1, '10', 'OP-R',"
      " 'X000000050')",
      {db::Value(order), db::Value(prom)});
  open("", [&](F& f) {
    EXPECT_EQ(f.rptFicha.Rows().Count(), 0);
    take(f, 1);
    take(f, 2);
    EXPECT_EQ(codes(f), (std::vector<std::string>{"10", "20", "30"}));
    select(f, 0);
    f.cmdDown_Click();
    EXPECT_EQ(f.rptFicha.Rows().Row(0).Record()->Item(F::kColAtividade).display_text(), "Solda");
    select(f, 1);
    host.answer("Confirma exclusão da atividade na ficha?", ui::vbYes);
    f.cmdRemover_Ficha_Click();
    EXPECT_EQ(codes(f), (std::vector<std::string>{"10", "30"}));
    host.answer("Deseja resetar a sequencia de numeração das operações abaixo?", ui::vbYes);
    f.cmdRefazer_Sequencia_Click();
    EXPECT_EQ(codes(f), (std::vector<std::string>{"10", "20"}));
    host.answer(
        "Confirma redefinição total da ficha existente na Sequência [0] ? ATENÇÃO: Esta operação "
        "é irreversível!",
        ui::vbYes);
    f.cmdRestartFicha_Click();
    EXPECT_EQ(f.rptFicha.Rows().Count(), 0);
    // Labels and prints select by programming: this sheet has none to name.
    host.answer("A ficha circulante da própria ordem não possui programação para gerar etiquetas.",
                ui::vbOK);
    f.cmdEtiqueta_Click();
    f.cmdFechar.Click();
  });
  EXPECT_EQ(scalar("SELECT string_agg(flcr_id, ',') FROM Process_Flow_Report"), "X000000050");
}

TEST_F(RoutingSequenceTest, ATypedStandardTimeIsCheckedAndWrittenWithTwoDecimals) {
  open(prom, [&](F& f) {
    take(f, 2);
    ui::ReportRecord& r = *f.rptFicha.Rows().Row(0).Record();
    for (const char* bad : {"abc", ""}) {
      host.answer("O valor preenchido é inválido para este campo.", ui::vbOK);
      EXPECT_FALSE(f.rptFicha_ValueChanging(r, F::kColTempo, bad)) << bad;
    }
    EXPECT_EQ(scalar("SELECT trim_scale(flcr_tempo_padrao) FROM Process_Flow_Report"), "3");
    EXPECT_TRUE(f.rptFicha_ValueChanging(r, F::kColTempo, "7.239"));
    EXPECT_EQ(scalar("SELECT trim_scale(flcr_tempo_padrao) FROM Process_Flow_Report"), "7.23");
    // Other columns are neither checked nor written.
    EXPECT_TRUE(f.rptFicha_ValueChanging(r, F::kColAtividade, "abc"));
    // The equipment search offers active equipment only; the choice keeps the times.
    conn().execute("UPDATE Our_Equipments SET ouqu_inativo = 1 WHERE ouqu_pkey = 'E2'");
    host.on_modal<frmSearch>([](frmSearch& s) {
      s.cmdLP_RefreshGrid.user_click();
      ASSERT_EQ(s.rptSearch.Rows().Count(), 2);
      s.rptSearch.user_select(s.rptSearch.Rows().Row(0));
      s.cmdClose.user_click();
    });
    f.rptFicha_CellButtonClick(f.rptFicha.Rows().Row(0),
                               *f.rptFicha.Columns().Find(F::kColEquipamento));
    EXPECT_EQ(scalar("SELECT flcr_ouqu_fkey || ':' || trim_scale(flcr_tempo_padrao) FROM"
                     " Process_Flow_Report"),
              "E1:7.23");
    EXPECT_EQ(f.rptFicha.Rows().Row(0).Record()->Item(F::kColEquipamento).display_text(),
              "Serra - fita");
    f.cmdFechar.Click();
  });
}

// The order's own sheet distributes the requested quantities of its lines: what the dialog
// hands is checked again when saved, so an assignment made meanwhile at another workstation
// is never exceeded.
TEST_F(RoutingSequenceTest, MaterialsAreHandedToOperationsUpToWhatIsPending) {
  conn().execute(
      "UPDATE Production_Order_Moviment_Itens SET poit_qty_requisitado = 20 WHERE poit_pror_fkey"
      " = $1",
      {db::Value(order)});
  open("", [&](F& f) {
    take(f, 1);
    EXPECT_EQ(f.panPendencias.Caption(), "1");
    select(f, 0);
    host.on_modal<frmOP_FlowProcess_Sequ_Prod>([&](frmOP_FlowProcess_Sequ_Prod& d) {
      ASSERT_EQ(d.rptMateriais.Records().Count(), 1);
      ui::ReportRecord& row = d.rptMateriais.Records().Record(0);
      host.answer("Ao menos um item deve ser selecionado.", ui::vbOK);
      d.cmdSalvar_Click();
      host.answer("A quantidade informada é superior à quantidade pendente.", ui::vbOK);
      EXPECT_FALSE(d.rptMateriais_ValueChanging(row, "20.01"));
      host.answer("Valor inválido.", ui::vbOK);
      EXPECT_FALSE(d.rptMateriais_ValueChanging(row, "x"));
      d.rptMateriais_ButtonClick(row);
      EXPECT_EQ(row.Item(frmOP_FlowProcess_Sequ_Prod::kColAtribuir).Caption(), "20.00");
      EXPECT_EQ(row.Item(0).BackColor(), 12648384u);
      d.rptMateriais_ButtonClick(row);
      EXPECT_EQ(row.Item(0).BackColor(), 16777215u);
      EXPECT_TRUE(d.rptMateriais_ValueChanging(row, "5"));
      // Another workstation hands 16 to the weld meanwhile: 5 more would exceed the 20.
      db::Connection other(params());
      other.execute(
          "INSERT INTO Process_Flow_Report_Item (flcri_flcr_fkey, flcri_prod_fkey, flcri_qtde)"
          " VALUES ($1, 'Q', 16)",
          {db::Value(key_of("OP-S", 0))});
      host.answer(
          "Outra estação atribuiu parte destes materiais enquanto a tela estava aberta: a "
          "quantidade informada é superior à quantidade pendente. Nada foi gravado.",
          ui::vbOK);
      d.cmdSalvar_Click();
      EXPECT_FALSE(d.Success());
      ui::ReportRecord& again = d.rptMateriais.Records().Record(0);
      EXPECT_EQ(again.Item(5).Caption(), "4.00");
      EXPECT_TRUE(d.rptMateriais_ValueChanging(again, "1.5"));
      d.cmdSalvar_Click();
      EXPECT_TRUE(d.Success());
    });
    f.cmdAdicionar_Materiais_Click();
    ASSERT_EQ(f.rptProduto.Records().Count(), 1);
    EXPECT_EQ(f.rptProduto.Records().Record(0).Item(3).Caption(), "1.50");
    host.answer("Deseja atribuir os materiais restantes à operação selecionada?", ui::vbYes);
    f.cmdAdicionar_Materiais_Restantes_Click();
    EXPECT_EQ(f.rptProduto.Records().Count(), 2);
    EXPECT_EQ(f.panPendencias.Caption(), "0");
    // A deleted operation takes its materials along.
    host.answer("Confirma exclusão da atividade na ficha?", ui::vbYes);
    f.cmdRemover_Ficha_Click();
    f.cmdFechar.Click();
  });
  EXPECT_EQ(scalar("SELECT trim_scale(SUM(flcri_qtde)) FROM Process_Flow_Report_Item"), "16");
}

// In the installation that distributes materials by operation, adding activities hands the
// order's pending materials out: body parts to the body operation, accessories (with or
// without a leading "*", accents upper-cased) to the accessory operation, the coded parts to
// theirs (a picking operation) and the rest to the remainder operation, each cut to cents; on
// an order with a type a picking kit operation takes everything. A route's stage step adds
// the order's assembly minutes.
TEST_F(RoutingSequenceTest, TheInstallationsOperationsShareOutThePendingMaterials) {
  const struct {
    const char* key;
    const char* desc;
    const char* code;
  } parts[] = {{"M1", "CORPO 2 POL", "C-M1"},   {"M2", "*CORPO 3 POL", "C-M2"},
               {"M3", "ATUADOR PNEUM", "C-M3"}, {"M4", "*solenóide 24V", "C-M4"},
               {"M5", "PARAFUSO", "ruvo-390"},  {"M6", "CORPORATIVO", "C-M6"}};
  for (const auto& m : parts) {
    conn().execute("INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc) VALUES ($1, $2, $3)",
                   {db::Value(m.key), db::Value(m.code), db::Value(m.desc)});
    conn().execute(
        "INSERT INTO Production_Order_Moviment_Itens (poit_pror_fkey, poit_prod_fkey,"
        " poit_qty_requisitado, poit_qty_estrutura) VALUES ($1, $2, 2.567, 2)",
        {db::Value(order), db::Value(m.key)});
  }
  conn().execute_script(
      "DELETE FROM Production_Order_Moviment_Itens WHERE poit_prod_fkey = 'Q';"
      "INSERT INTO Ruvo_Produto_Tempo_Montagem (ruvomnt_prod_fkey, ruvomnt_tempo_mont_final)"
      " VALUES ('M3', 1.255), ('M4', 0.5);");
  // The installation's operations, keyed as its data holds them (bound keys are stored in one
  // form, whatever braces and case they are written with).
  for (const auto& [key, desc, picking] :
       {std::tuple{"{98FB1F8D-EB89-4D7F-ADB1-F207E91A0421}", "Corpo", 0},
        std::tuple{"{61a2d06d-1d0e-455f-b2de-ad179e8d0d27}", "Acessórios", 0},
        std::tuple{"{FC6C0711-CAB8-4053-AFC4-007A00AD5375}", "Peças codificadas", 1},
        std::tuple{"{56034C47-91DA-4F94-81CA-6E19B9DFBBC7}", "Restante", 0},
        std::tuple{"{FA83B277-A320-4509-AD8E-04E4365021DC}", "Kit", 1}})
    conn().execute(
        "INSERT INTO Operations_And_Activities (oper_pkey, oper_desc, oper_auto_picking) VALUES"
        " ($1, $2, $3)",
        {db::Value(key), db::Value(desc), db::Value(picking)});
  // The sheet, remainder first: the order of the rows does not decide, the operations do.
  const char* sheet_rows[] = {
      "{56034C47-91DA-4F94-81CA-6E19B9DFBBC7}", "{FA83B277-A320-4509-AD8E-04E4365021DC}",
      "{FC6C0711-CAB8-4053-AFC4-007A00AD5375}", "{61a2d06d-1d0e-455f-b2de-ad179e8d0d27}",
      "{98FB1F8D-EB89-4D7F-ADB1-F207E91A0421}"};
  int position = 0;
  for (const char* op : sheet_rows)
    conn().execute(
        "INSERT INTO Process_Flow_Report (flcr_pror_fkey, flcr_oper_fkey, flcr_order,"
        " flcr_sequencia) VALUES ($1, $2, $3, 0)",
        {db::Value(order), db::Value(op), db::Value(++position)});
  const auto shared_out = [&] {
    return scalar(
        "SELECT string_agg(o.oper_desc || ':' || i.flcri_prod_fkey || '=' ||"
        " trim_scale(i.flcri_qtde), ' ' ORDER BY f.flcr_order, i.flcri_prod_fkey) FROM"
        " Process_Flow_Report_Item i JOIN Process_Flow_Report f ON f.flcr_pkey ="
        " i.flcri_flcr_fkey JOIN Operations_And_Activities o ON o.oper_pkey = f.flcr_oper_fkey");
  };
  const routing_sequence::Scope own{order, ""};
  routing_ruvo::distribute_materials(conn(), own);
  EXPECT_EQ(shared_out(),
            "Restante:M6=2.56 Peças codificadas:M5=2.56 Acessórios:M3=2.56 Acessórios:M4=2.56"
            " Corpo:M1=2.56 Corpo:M2=2.56");
  // Run again, nothing moves: each row gives its share back before taking it.
  routing_ruvo::distribute_materials(conn(), own);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Process_Flow_Report_Item"), "6");
  // A fresh sheet of a typed order: the kit, first, takes everything.
  conn().execute("DELETE FROM Process_Flow_Report_Item");
  conn().execute("UPDATE Production_Order SET pror_poty_fkey = 'T1' WHERE pror_pkey = $1",
                 {db::Value(order)});
  routing_ruvo::distribute_materials(conn(), own);
  EXPECT_EQ(scalar("SELECT string_agg(DISTINCT o.oper_desc, ',') FROM Process_Flow_Report_Item i"
                   " JOIN Process_Flow_Report f ON f.flcr_pkey = i.flcri_flcr_fkey JOIN"
                   " Operations_And_Activities o ON o.oper_pkey = f.flcr_oper_fkey"),
            "Kit");
  // The accessory stage adds 2 × (1.255 + 0.5) minutes, cut to cents; other steps add none.
  EXPECT_EQ(routing_ruvo::assembly_minutes(conn(), order, "{61A2D06D-1D0E-455F-B2DE-AD179E8D0D27}"),
            3.51);
  EXPECT_EQ(routing_ruvo::assembly_minutes(conn(), order, "OP-C"), 0);
}

// The manufacturing-route model offers the routes linked to the order's products and those its
// product's own attribute choices select, their steps marked.
TEST_F(RoutingSequenceTest, ManufacturingRoutesAreOfferedByProductAndByAttributes) {
  conn().execute_script(
      "UPDATE Operations_And_Activities SET oper_id = 1 WHERE oper_pkey = 'OP-C';"
      "UPDATE Operations_And_Activities SET oper_id = 2 WHERE oper_pkey = 'OP-S';"
      "INSERT INTO Rota_Fabricacao (rotaf_id, rotaf_nome) VALUES (1, 'Linha A'), (2, 'Linha B'),"
      " (3, 'Linha C');"
      "INSERT INTO Rota_Fabricacao_Produtos (rtprd_rotaf_id, rtprd_prod_fkey) VALUES (1, 'P');"
      "INSERT INTO Rota_Fabricacao_Item (rotfi_rotaf_id, rotfi_sequencia, rotfi_oper_id,"
      " rotfi_ouqu_fkey, rotfi_tempo_producao) VALUES (2, 1, 2, 'E2', 4.5), (2, 2, 1, 'E1', 1);"
      "INSERT INTO Product_Attribute_Group (patg_pkey, patg_nome, patg_order) VALUES ('G1',"
      " 'Cor''', 1), ('G2', 'Tamanho', 2);"
      "INSERT INTO Product_Attribute_Group_Definition (pagd_patg_fkey, pagd_patd_fkey,"
      " pagd_order) VALUES ('G1', 'A1', 1), ('G1', 'A2', 2), ('G2', 'A3', 1), ('G2', 'A4', 2);"
      // P chose A1, A2 and A3 of its own (not A4, so G2 offers nothing).
      "INSERT INTO Product_Mount_Attributes_Used (pmat_prod_fkey, pmat_patd_fkey,"
      " pmat_padv_fkey, pmat_seli_fkey) VALUES ('P', 'A1', 'V1', NULL), ('P', 'A2', 'V2', NULL),"
      " ('P', 'A3', 'V3', NULL);"
      // Route 2 asks G1's choices; route 3 also asks an A5 the product never chose.
      "INSERT INTO Rota_Fabricacao_Atributos (rfatr_rotaf_id, rfatr_patd_fkey, rfatr_padv_fkey)"
      " VALUES (2, 'A1', 'V1'), (2, 'A2', 'V2'), (3, 'A1', 'V1'), (3, 'A2', 'V2'), (3, 'A5',"
      " 'V5')");
  open(prom, [&](F& f) {
    f.optRota_ZIROK.SetValue(true);
    f.optRota_ZIROK_Click();
    EXPECT_FALSE(f.cboGrupo.Enabled());
    ASSERT_EQ(f.lvwItens.ItemCount(), 2);
    EXPECT_EQ(f.lvwItens.Item(1).Text(), "ROTA: Linha A   ||   Produto P]");
    EXPECT_EQ(f.lvwItens.Item(2).Text(), "ROTA VIA ATRIBUTOS: 2 - Linha B [GRUPO: Cor']");
    f.lvwItens.user_click(f.lvwItens.Item(2));
    ASSERT_EQ(f.lvwOperacoes.ItemCount(), 2);
    EXPECT_TRUE(f.lvwOperacoes.Item(1).Checked());
    EXPECT_EQ(f.panTotal_Oper_Minutos.Caption(), "5.50");
    host.answer(kAddAsked, ui::vbYes);
    f.cmdAddFlow_Click();
    f.optRota_VoqMarn.SetValue(true);
    f.optRota_VoqMarn_Click();
    EXPECT_TRUE(f.cboGrupo.Enabled());
    EXPECT_EQ(f.lvwItens.Item(1).Text(), "Produto P");
    f.cmdFechar.Click();
  });
  EXPECT_EQ(scalar("SELECT string_agg(flcr_oper_fkey || ':' || flcr_rotaf_id, ' ' ORDER BY"
                   " flcr_order) FROM Process_Flow_Report"),
            "OP-S:2 OP-C:2");
}

// The notes of the order product's tool while it is unavailable: an open end counts as
// current, a passed one does not.
TEST_F(RoutingSequenceTest, ToolNotesAreThoseOfCurrentUnavailabilities) {
  conn().execute_script(
      "UPDATE Product SET prod_ferra_id = 7 WHERE prod_pkey = 'P';"
      "INSERT INTO Ferramentas_Indisponibilidade (frind_ferra_id, frind_fim, frind_observacoes)"
      " VALUES (7, '2024-03-01', 'passou'), (7, '2024-03-20', 'Afiação d''aço'), (7, NULL,"
      " 'sem fim'), (8, NULL, 'outra')");
  EXPECT_EQ(rs::tool_notes(conn(), "P", "2024-03-10 08:00:00"), "Afiação d'aço\r\nsem fim");
  EXPECT_EQ(rs::tool_notes(conn(), "Q", "2024-03-10 08:00:00"), "");
}

// The planned slots of the programming's operations, by day and then start; a slot on gone
// equipment is not shown.
TEST_F(RoutingSequenceTest, ThePlannedDistributionListsTheSlotsByDayAndStart) {
  const std::string op = routing_sheet::add_activity(conn(), {.pror = order,
                                                              .prom = prom,
                                                              .product = "P",
                                                              .operation = "OP-C",
                                                              .equipment = "E1",
                                                              .standard_time = 12.5})
                             .key;
  conn().execute(
      "INSERT INTO Production_Plan (ppla_flcr_fkey, ppla_ouqu_fkey, ppla_date, ppla_start_time,"
      " ppla_end_time) VALUES ($1, 'E3', '2024-03-06', 450, 510), ($1, 'E1', '2024-03-06', 300,"
      " 1500), ($1, 'E2', '2024-03-05', 900, 960), ($1, 'GONE', '2024-03-01', 0, 10)",
      {db::Value(op)});
  host.on_modal<frmOP_Prod_Plan>([](frmOP_Prod_Plan& f) {
    std::vector<std::string> rows;
    for (int i = 1; i <= f.lvwRota.ItemCount(); ++i) {
      const ui::ListItem& item = f.lvwRota.Item(i);
      std::string row = item.Text();
      for (int c = 1; c < 8; ++c) row += "|" + item.SubItems(c);
      rows.push_back(row);
    }
    EXPECT_EQ(rows,
              (std::vector<std::string>{"10|Corte|12.5|05/03/2024|15:00|16:00|60|Prensa []",
                                        "10|Corte|12.5|06/03/2024|05:00|25:00|1200|Serra [fita]",
                                        "10|Corte|12.5|06/03/2024|07:30|08:30|60|Torno []"}));
    f.cmdFechar.Click();
  });
  order_form_dialogs().planned_distribution(prom);
}

// Two workstations adding to one sequence at once never share a position or an id.
TEST_F(RoutingSequenceTest, TwoWorkstationsAddingToOneSequenceTakeTurns) {
  const rs::Scope scope{order, prom};
  const auto one = [](const char* operation) {
    routing_sheet::NewActivity a;
    a.product = "P";
    a.operation = operation;
    a.equipment = "E1";
    return std::vector<routing_sheet::NewActivity>{a};
  };
  db::Connection other(params());
  other.begin_transaction();
  rs::add(other, scope, 0, one("OP-C"), "", "");
  std::thread commit([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    other.commit();
  });
  rs::add(conn(), scope, 0, one("OP-S"), "", "");
  commit.join();
  EXPECT_EQ(stored(0), "1:10:OP-C:-:- 2:20:OP-S:-:-");
  EXPECT_EQ(scalar("SELECT COUNT(DISTINCT flcr_id) FROM Process_Flow_Report"), "2");
}

// The barcode models print the sequences marked in the dialog, every one when none is.
TEST_F(RoutingSequenceTest, TheSequenceDialogNamesTheMarkedSequences) {
  for (int s : {0, 2})
    conn().execute(
        "INSERT INTO Process_Flow_Report (flcr_pror_fkey, flcr_prom_fkey, flcr_sequencia,"
        " flcr_order, flcr_oper_code, flcr_oper_fkey, flcr_ouqu_fkey, flcr_prod_fkey, flcr_id)"
        " VALUES ($1, $2, $3, 1, '10', 'OP-C', 'E1', 'P', $4)",
        {db::Value(order), db::Value(prom), db::Value(s),
         db::Value("X00000000" + std::to_string(s + 1))});
  auto& d = Forms().get<frmOP_FlowProcess_Sequ_Print>();
  d.Load();
  d.VoqLoad({order, prom});
  ASSERT_EQ(d.lstSequencia.ListCount(), 2);
  EXPECT_EQ(d.lstSequencia.List(1), "Sequência 2");
  EXPECT_EQ(d.Sequencias_Crystal(), "");
  d.lstSequencia.SetSelected(1, true);
  EXPECT_EQ(d.Sequencias_Crystal(), "({Process_Flow_Report.flcr_sequencia} = 2)");
  d.cmdMarcar.Click();
  const std::string both = d.Sequencias_Crystal();
  EXPECT_EQ(both,
            "({Process_Flow_Report.flcr_sequencia} = 0 OR {Process_Flow_Report.flcr_sequencia} = "
            "2)");
  Forms().unload<frmOP_FlowProcess_Sequ_Print>();
  Cls_Crystal r;
  r.Report_Directory(voq::test::source_path("production/reports"));
  r.Report_Filename("Process_Flow_Codbar_3.rpt");
  r.SelectionFormula("{Production_Order_Moviment.Prom_Pkey} = '" + prom + "' AND " + both);
  ASSERT_NE(r.ShowReport(false, true, false), nullptr);
}

}  // namespace
}  // namespace production::test
