// The serial-number count of a lot inventory: the reading of numbers against the stock at the
// base date, the automatic count of the units that left since, the family restriction, the
// removal of a number, the differences lot by lot and two workstations reading one number.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui_test/test_host.h"
#include "stock/inventory/inventory_store.h"
#include "stock/inventory/serial_count_store.h"
#include "stock/lots/lot_movements.h"
#include "stock/posting/Cls_Stock.h"
#include "stock/screens/inventory/frmInventario_Contagem_Serie.h"
#include "stock/screens/inventory/frmInventario_Contagem_Serie_Restricao.h"
#include "stock/screens/inventory/frmInventoryMaintenance.h"
#include "stock/tests/stock_test_fixture.h"

namespace stock::test {
namespace {

namespace serial = inventory::serial;
constexpr int kOk = ui::vbOK, kYes = ui::vbYes;

class SerialCountTest : public StockAreaTest {
 protected:
  void SetUp() override {
    StockAreaTest::SetUp();
    conn().execute_script(
        "INSERT INTO FamilyL2 (fal2_pkey, fal2_desc) VALUES ('0101', 'UM'), ('0102', 'OUTRA');"
        "INSERT INTO FamilyL3 (fal3_pkey, fal3_fal2_fkey, fal3_desc) VALUES ('01010101', '0101',"
        " 'UM TRES');"
        "INSERT INTO FamilyL3 (fal3_pkey, fal3_fal2_fkey, fal3_desc) VALUES ('01020202', '0102',"
        " 'OUTRA TRES');"
        "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_tipo, moty_movi_esto,"
        " moty_stock_negative) VALUES ('01COMP', 'COMP', 'Compra', 'E', 1, 0),"
        " ('01VEND', 'VEND', 'Venda', 'S', 1, 0);"
        "INSERT INTO VOQ_User (cuse_pkey, cuse_alia, cuse_desc) VALUES ('0000000007', 'ANA',"
        " 'Ana') ON CONFLICT DO NOTHING;");
    Session().UserKey = "0000000007";
    product("A");
    product("B");
    product("X", "01020202");
    conn().execute("UPDATE Product SET prod_buy__pric = 10");
  }

  static vb::DateTime day(int d, int hour = 10) {
    return vb::DateTime::from_parts(2026, 3, d, hour, 0, 0);
  }
  void move(const char* type, const std::string& product, const std::string& lot,
            vb::DateTime when) {
    StockMovement m;
    m.dData_Movimento = when;
    m.sMovimentType = type;
    m.sProd_Pkey = product;
    m.dQtdeRef = 1;
    m.dCusto = vb::Currency::from_double(4);
    m.sAlmx_Pkey = kMain;
    ASSERT_TRUE(Cls_Stock().Make_Moviment_New(m));
    LotMovement l;
    l.sProd_Pkey = product;
    l.sLote = lot;
    l.dData_Registro = when;
    l.dQtde = 1;
    l.sKard_Pkey = m.sKardPkey;
    ASSERT_TRUE(Stock_Lots().Make_Moviment_Lote(l));
  }
  // A lot inventory of the main warehouse starting on 11 March: its base date is 10 March at
  // 23:59:59.
  std::string process() {
    inventory::NewProcess p{"Séries", day(11), kMain, "R", true};
    return inventory::create_process(Session().Connection(), p);
  }
  // The counting screen with the reading type chosen, restricted to the families given.
  void open(frmInventario_Contagem_Serie& form, const std::string& inv,
            std::vector<std::string> families = {}) {
    form.Load();
    form.VoqLoad(inv, true);
    form.Show();
    host.on_modal<frmInventario_Contagem_Serie_Restricao>(
        [families](frmInventario_Contagem_Serie_Restricao& d) {
          EXPECT_FALSE(d.txtCodigo_De.Enabled());
          EXPECT_FALSE(d.perFabricante.Enabled());
          for (const std::string& f : families) d.perFamily.AddEntry(f, f);
          d.cmdSalvar.user_click();
        });
    form.cboTipo_Leitura.user_select(0);
  }
  std::vector<std::string> counted(const std::string& inv) {
    std::vector<std::string> rows;
    db::Recordset rs = conn().open(
        "SELECT c.ivt1_prod_fkey || ' ' || l.ivt1l_lote_numero || ' ' || c.ivt1_cuse_fkey || ' '"
        " || trim_scale(c.ivt1_coun_qty) FROM Inventory_Count_1_Lotes l JOIN Inventory_Count_1"
        " c ON c.ivt1_pkey = l.ivt1l_ivt1_pkey WHERE c.ivt1_inve_fkey = $1 ORDER BY 1",
        {db::Value(inv)});
    for (; !rs.EOF_(); rs.MoveNext()) rows.push_back(rs.Fields(0).Value().text_or_empty());
    return rows;
  }
  // Reads the number as the user does: typed into "Procurar:" and Enter.
  void read(frmInventario_Contagem_Serie& form, const std::string& number) {
    form.txtProcurar.user_replace(number);
    form.user_key(ui::vbKeyReturn);
  }

  ui_test::TestHost host;
};

TEST_F(SerialCountTest, BaseDateIsTheLastSecondOfTheDayBefore) {
  EXPECT_EQ(serial::base_date(vb::DateTime::from_parts(2028, 3, 1, 9)).to_sql_text(),
            "2028-02-29 23:59:59");
  EXPECT_EQ(serial::base_date(vb::DateTime::from_parts(2027, 3, 1)).to_sql_text(),
            "2027-02-28 23:59:59");
}

TEST_F(SerialCountTest, ReadingChecksEachNumberAgainstTheStockAtTheBaseDate) {
  move("01COMP", "A", "SN00000001", day(3));   // in stock at the base date
  move("01COMP", "A", "SN00000002", day(12));  // entered after it
  move("01COMP", "A", "SN00000003", day(3));
  move("01VEND", "A", "SN00000003", day(5));  // left before it
  move("01COMP", "B", "SN00000009", day(3));
  move("01COMP", "X", "SN00000009", day(3));  // two products share the number
  const std::string inv = process();
  frmInventario_Contagem_Serie form;
  open(form, inv);
  ASSERT_EQ(form.reading_type(), 1);
  EXPECT_FALSE(form.cboTipo_Leitura.Enabled());
  EXPECT_EQ(form.panFamilia.Caption(), "N/A");

  struct Case {
    const char* number;
    const char* warning;  // nullptr: counted
  };
  const Case cases[] = {
      {"SN0000001", "Número de Série inválido."},
      {"SN00000001", nullptr},
      {"SN00000001", "Este número de série já foi inserido na contagem para o item:"},
      {"SN00000002", "Este número de série ENTROU APÓS a data do inventário"},
      {"SN00000003", "Este número de série JÁ SAIU ANTES da data do inventário"},
      {"SN00000009", "ERRO! Existe mais de um produto utilizando o mesmo número de série."},
      {"SN00000077", "O número de série não existe."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    host.clear_dialogs();
    if (c.warning) host.answer(kOk);
    read(form, c.number);
    if (c.warning) {
      ASSERT_EQ(host.dialog_texts().size(), 1u);
      EXPECT_EQ(host.dialog_texts().front().rfind(c.warning, 0), 0u) << host.dialog_texts().front();
    } else {
      EXPECT_TRUE(host.dialog_texts().empty());
      EXPECT_EQ(form.txtProcurar.Text(), "");
    }
  }
  EXPECT_EQ(counted(inv), (std::vector<std::string>{"A SN00000001 0000000007 1"}));
  // The first number made the line at the replacement cost (suggestion "R").
  EXPECT_EQ(number("SELECT ivt1_custo FROM Inventory_Count_1"), "10");
  form.Unload();
}

TEST_F(SerialCountTest, UnitsThatLeftAfterTheBaseDateAreCountedOnceAutomatically) {
  move("01COMP", "B", "SN00000004", day(3));
  move("01VEND", "B", "SN00000004", day(12));  // left after the base date
  move("01COMP", "B", "SN00000004", day(13));
  move("01VEND", "B", "SN00000004", day(14));  // and again: counted once
  move("01COMP", "A", "SN00000005", day(12));
  move("01VEND", "A", "SN00000005", day(13));  // first movement an entry: never counted
  const std::string inv = process();
  frmInventario_Contagem_Serie form;
  open(form, inv);
  form.Carregar_Itens_Contados();
  EXPECT_EQ(counted(inv), (std::vector<std::string>{"B SN00000004 0000000000 1"}));
  ASSERT_EQ(form.rptItens.Records().Count(), 1);
  const ui::ReportRecord& row = form.rptItens.Records().Record(0);
  EXPECT_EQ(row.Item(frmInventario_Contagem_Serie::kMemo).Value().text_or_empty(), "Venda | Ana");
  EXPECT_EQ(form.lblTotal.Caption(), "1 Registro encontrado...");
  // The automatic line takes the purchase price whatever the suggestion.
  EXPECT_EQ(number("SELECT ivt1_custo FROM Inventory_Count_1"), "10");

  // Removing it empties and deletes the line; the next refresh counts it again.
  form.rptItens.user_select(*form.rptItens.Rows().rows().front());
  host.answer(kYes);
  form.cmdRemover_Click();
  EXPECT_EQ(counted(inv).size(), 1u);
  EXPECT_EQ(scalar("SELECT count(*) FROM Inventory_Count_1"), "1");
  form.optExibir_Por_Produto.user_click();
  EXPECT_FALSE(form.cmdRemover.Enabled());

  // Posted: nothing more is added, nothing removed.
  conn().execute("UPDATE Inventory SET inve_update_date = '2026-03-20' WHERE inve_pkey = $1",
                 {db::Value(inv)});
  conn().execute("DELETE FROM Inventory_Count_1_Lotes");
  EXPECT_EQ(serial::auto_count(conn(), inv), 0);
  form.Unload();
}

TEST_F(SerialCountTest, RestrictionLimitsReadingAndDifferencesToItsFamilies) {
  move("01COMP", "A", "SN00000001", day(3));
  move("01COMP", "A", "SN00000002", day(3));  // in stock, not counted
  move("01COMP", "X", "SN00000008", day(3));  // another family
  move("01COMP", "B", "SN00000009", day(3));
  move("01COMP", "X", "SN00000009", day(3));  // within the restriction only B has it
  const std::string inv = process();
  frmInventario_Contagem_Serie form;
  open(form, inv, {"01010101"});
  EXPECT_EQ(form.panFamilia.Caption(), "Família Nível 3: 01010101");
  EXPECT_EQ(form.panQtde_Produtos.Caption(), "3 N° de Séries");
  EXPECT_EQ(scalar("SELECT inve_restricao_familia_3 || ' ' || inve_restricao_where FROM"
                   " Inventory"),
            "01010101 prod_fal3_fkey IN ('01010101')");
  host.answer(kOk);
  read(form, "SN00000008");
  EXPECT_EQ(host.dialog_texts().back(),
            "O número de série não existe associado a algum produto que faça parte da "
            "restrição:\r\n\r\nFamília Nível 3: 01010101");
  read(form, "SN00000001");
  read(form, "SN00000009");
  EXPECT_EQ(counted(inv),
            (std::vector<std::string>{"A SN00000001 0000000007 1", "B SN00000009 0000000007 1"}));
  // A number counted that had no stock, under a family of the restriction: shown as +1.
  serial::register_number(conn(), inv, "A", "SN00000099", 1, std::nullopt, 0);

  form.TabControl_Inventario.user_select_tab(1);
  std::vector<std::string> rows;
  for (int i = 0; i < form.rptDiferencas.Records().Count(); ++i) {
    const ui::ReportRecord& r = form.rptDiferencas.Records().Record(i);
    rows.push_back(r.Item(3).Value().text_or_empty() + " " + r.Item(4).Caption() + " " +
                   r.Item(5).Caption() + " " + r.Item(6).Caption());
  }
  std::sort(rows.begin(), rows.end());
  EXPECT_EQ(rows,
            (std::vector<std::string>{"SN00000002 0,00 1,00 -1,00", "SN00000099 1,00 0,00 1,00"}));
  EXPECT_EQ(form.rptDiferencas.Columns().Find(4)->Caption(), "Contado");
  form.optDiferencas_Todos.user_click();
  EXPECT_EQ(form.lblTotal_Diferencas.Caption(), "6 Registros encontrados...");
  form.Unload();
}

TEST_F(SerialCountTest, TwoWorkstationsReadingOneNumberCountItOnce) {
  move("01COMP", "A", "SN00000001", day(3));
  const std::string inv = process();
  ASSERT_TRUE(serial::choose_type(conn(), inv, 1, {}));
  EXPECT_FALSE(serial::choose_type(conn(), inv, 1, {}));  // chosen once
  const std::vector<int> outcomes = voq::test::run_as_processes(4, [&](int, const auto& together) {
    become_workstation();
    Session().UserKey = "0000000007";
    together();
    return static_cast<int>(serial::register_number(Session().Connection(), inv, "A", "SN00000001",
                                                    1, std::nullopt, 0));
  });
  EXPECT_EQ(
      std::count(outcomes.begin(), outcomes.end(), static_cast<int>(serial::Registered::Done)), 1);
  EXPECT_EQ(counted(inv), (std::vector<std::string>{"A SN00000001 0000000007 1"}));
}

TEST_F(SerialCountTest, ConsoleOpensTheSerialCountOfALotInventory) {
  const std::string inv = process();
  frmInventoryMaintenance console;
  console.Show();
  console.rptInventario.user_select(*console.rptInventario.Rows().rows().front());
  bool shown = false;
  host.on_modal<frmInventario_Contagem_Serie>([&](frmInventario_Contagem_Serie& f) {
    shown = true;
    EXPECT_TRUE(f.txtProcurar.Visible());
    f.cmdFechar.user_click();
  });
  console.tbarInvExt_Contagem_1.user_click();
  EXPECT_TRUE(shown);
  console.Unload();
}

}  // namespace
}  // namespace stock::test
