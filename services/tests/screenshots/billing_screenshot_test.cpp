// The invoicing, remittance, consumption, counter and time-entry forms of service orders drawn
// by the desktop renderer over an order with items, postings and entries (pictures to look at
// under X, saved to form-screenshots/).
#include <gtest/gtest.h>

#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/main_window_services.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_qt/qt_host.h"
#include "platform/ui_qt/testing/screenshot_support.h"
#include "services/orders/os_document_store.h"
#include "services/screens/billing/frmOS_Apontamentos.h"
#include "services/screens/billing/frmOS_Boqueta.h"
#include "services/screens/billing/frmOS_Consumo.h"
#include "services/screens/billing/frmOS_Faturamento.h"
#include "services/screens/billing/frmOS_Remessas.h"
#include "services/screens/orders/frmOS_Fotos.h"
#include "services/screens/setup/frmCad_OS_Categoria_KB.h"
#include "services/screens/setup/frmCad_Tipo_OS_Interna.h"
#include "services/tests/service_order_fixture.h"
#include "shell/screens/menu/mdiMain.h"

namespace services::test {
namespace {

class BillingScreenshotTest : public ServiceOrderTest {
 protected:
  void SetUp() override {
    ui_qt::testing::test_application();
    ServiceOrderTest::SetUp();
    conn().execute_script(R"(
INSERT INTO Customer (cust_pkey, cust_code, cust_desc, cust_alia, cust_status) VALUES
  ('01000123', '000123', 'Comercial Alfa Ltda', 'COMERCIAL ALFA', '2');
INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_tipo, moty_stat, moty_gera_nota,
  moty_venda, moty_producao) VALUES ('01VEND', 'VEND', 'Venda de mercadoria', 'S', 0, 1, 1, 0),
  ('01REME', 'REME', 'Remessa para conserto', 'S', 0, 1, 0, 0),
  ('BXMP', 'BXMP', 'Baixa de matéria-prima', 'S', 0, 0, 0, 1);
INSERT INTO Fiscal_Series (seri_pkey, seri_modelo, seri_inativo, seri_name, seri_default) VALUES
  ('1', '55', 0, 'NF-e', 1);
INSERT INTO Department (dept_pkey, dept_desc) VALUES ('D1', 'OFICINA');
INSERT INTO OS_Tipo (osti_pkey, osti_desc) VALUES ('001', 'CONSERTO'), ('002', 'GARANTIA');
INSERT INTO OS_Status (osst_pkey, osst_desc) VALUES ('AB', 'ABERTA'), ('RE', 'REMETIDA');
INSERT INTO Employee (empl_pkey, empl_desc) VALUES ('E1', 'Bruno Andrade');
INSERT INTO OS_Apontamentos (osap_pkey, osap_oser_fkey, osap_empl_fkey, osap_data_inicio,
  osap_data_termino, osap_memo, osap_conferencia) VALUES
  ('A1', 'O1', 'E1', '2024-03-11 08:00', '2024-03-11 10:30', 'Troca de válvula', 0),
  ('A2', 'O1', 'E1', '2024-03-11 10:40', NULL, 'CONFERÊNCIA', 1);
)");
    product("P1", false, "01010101", "TUBO-01", 12.5);
    product("P2", false, "01010101", "VALV-02", 30);
    product("S1", true, "01010101", "SERV-01", 80);
    order("O1", "0000000001");
    conn().execute(
        "UPDATE OS SET oser_faturamento_moty_fkey = '01VEND',"
        " oser_faturamento_seri_fkey = '1'");
    item("I1", "O1", "P1", 4, {.billed = true});
    item("I2", "O1", "P2", 2, {.billed = true});
    item("I3", "O1", "P2", 1, {.billed = false});
    conn().execute("UPDATE OS_Itens SET osit_unit_price = 12.5");
  }
  // A 64 x 48 picture in one colour, as a BMP file holds it.
  static db::Bytes blue_bitmap() {
    const int w = 64, h = 48, row = w * 3, size = 54 + row * h;
    db::Bytes b(size, 0);
    const auto put = [&](int at, std::uint32_t v, int n) {
      for (int i = 0; i < n; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    put(2, size, 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, w, 4);
    put(22, h, 4);
    put(26, 1, 2);
    put(28, 24, 2);
    for (int i = 54; i + 2 < size; i += 3) {
      b[i] = 200;
      b[i + 1] = 120;
      b[i + 2] = 40;
    }
    return b;
  }
  // Draws the form inside the main window.
  template <class F>
  void draw(ui_qt::QtHost& qt, ui::Form* main, const std::function<void(F&)>& fill,
            const char* file) {
    F& f = Forms().get<F>();
    f.Load();
    fill(f);
    f.Show();
    EXPECT_TRUE(ui_qt::testing::save_screenshot(qt, f, main, file));
    Forms().unload<F>();
  }
};

TEST_F(BillingScreenshotTest, TheFormsOfAServiceOrder) {
  {
    ui_qt::QtHost qt;
    auto main = std::make_unique<mdiMain>();
    core::register_main_window(main.get());
    main->Show();
    ui::Form* m = main.get();
    draw<billing::frmOS_Faturamento>(
        qt, m, [](auto& f) { f.VoqLoad_Faturamento("O1"); }, "frmOS_Faturamento.png");
    draw<billing::frmOS_Remessas>(
        qt, m,
        [](auto& f) {
          std::string key = "O1";
          f.VoqLoad_Remessa(key);
        },
        "frmOS_Remessas.png");
    draw<billing::frmOS_Consumo>(
        qt, m, [](auto& f) { f.VoqLoad("O1"); }, "frmOS_Consumo.png");
    draw<billing::frmOS_Apontamentos>(
        qt, m, [](auto& f) { f.VoqLoad("O1"); }, "frmOS_Apontamentos.png");
    draw<billing::frmOS_Boqueta>(
        qt, m, [](auto&) {}, "frmOS_Boqueta.png");
    draw<setup::frmCad_Tipo_OS_Interna>(
        qt, m, [](auto&) {}, "frmCad_Tipo_OS_Interna.png");
    draw<setup::frmCad_OS_Categoria_KB>(
        qt, m, [](auto&) {}, "frmCad_OS_Categoria_KB.png");
    document_store::add_photo(conn(), "O1", "Painel frontal", blue_bitmap());
    document_store::add_photo(conn(), "O1", "IMAGEM 2", blue_bitmap());
    draw<frmOS_Fotos>(
        qt, m,
        [](auto& f) {
          f.VoqLoad("O1");
          f.rptFotos.SetFocusedRow(&f.rptFotos.Rows().Row(0));
          f.rptFotos_SelectionChanged();
        },
        "frmOS_Fotos.png");
    core::register_main_window(nullptr);
    try {
      main->Unload();
    } catch (...) {
      // Closing the main window ends the program, which the desktop reports by throwing.
    }
    ui_qt::testing::settle();
  }
  ui::set_host(&host);
}

}  // namespace
}  // namespace services::test
