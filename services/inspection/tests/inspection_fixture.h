// The fixture of the inspection tests: the service-order session, the inspection services the
// program's start installs, and builders for an order with its forecast date, withdrawn items,
// units, activities and the registers the panels choose from.
#pragma once

#include <memory>
#include <string>

#include "platform/testing/clock_pin.h"
#include "services/inspection/unit_store.h"
#include "services/screens/inspection/inspection_install.h"
#include "services/tests/service_order_fixture.h"

namespace services::inspection::test {

inline constexpr const char* kOtherActivity = "{0C0C0C0C-0000-0000-0000-00000000000A}";

class InspectionTest : public services::test::ServiceOrderTest {
 protected:
  void SetUp() override {
    ServiceOrderTest::SetUp();
    // The screens fall back on today's date where an order has none, and stamp a test's time.
    clock_ = std::make_unique<voq::test::ClockPin>(
        vb::DateTime::from_parts(2025, 6, 15, 10, 30),
        std::initializer_list<db::Connection*>{&conn(), &Session().Connection()});
    install_inspection_services();
    conn().execute_script(
        "INSERT INTO Factory (fact_pkey, fact_desc) VALUES ('F1', 'KIDDE'), ('F2', 'RESIL');"
        "INSERT INTO Extin_Tipo_Agente_Extintor (tage_pkey, tage_desc, tage_unidade) VALUES"
        " ('PQS', 'PÓ QUÍMICO SECO', 'KG'), ('CO2', 'GÁS CARBÔNICO', 'KG');"
        "INSERT INTO Normas_Tecnicas (nbrt_pkey, nbrt_desc) VALUES ('1', 'NBR 12962');"
        "INSERT INTO Nao_Conformidades (ncon_pkey, ncon_desc) VALUES ('02', 'CONDENADA');"
        "INSERT INTO Check_List_Verificacoes (chvr_pkey, chvr_desc, chvr_uso_extintor) VALUES"
        " ('001', 'Manômetro', 1), ('002', 'Pintura', 1), ('003', 'Mangote', 1);"
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_tage_fkey,"
        " prod_extin_carga_nominal) VALUES ('PQS4', ' EX0001 ', 'EXTINTOR PQS 4KG', 'PQS', 4),"
        " ('CIL6', 'EX0002', 'Cilindro CO2 6KG', 'CO2', 6);");
    // Keys go as the program writes them: through parameters.
    activity("{59DDA85F-B99D-4239-AD3F-93018644FDF7}", "RECARGA E TESTE HIDROSTÁTICO");
    activity("{1C439DCA-80E4-4920-B352-6BFE2AD8C9CE}", "MANUTENÇÃO NÍVEL 2");
    activity(kOtherActivity, "INSPEÇÃO");
  }
  void TearDown() override {
    clock_.reset();
    ServiceOrderTest::TearDown();
  }
  void activity(const std::string& key, const std::string& desc) {
    conn().execute("INSERT INTO Operations_And_Activities (oper_pkey, oper_desc) VALUES ($1, $2)",
                   {db::Value(key), db::Value(desc)});
  }

  // An order of the customer with its forecast date and registration date (NULL when empty).
  void inspection_order(const std::string& key, const std::string& forecast,
                        const std::string& registered = "2025-02-01",
                        const std::string& customer = "01000123") {
    order(key, key, "001", customer);
    conn().execute(
        "UPDATE OS SET oser_previsao_atendimento = NULLIF($2, '')::timestamp,"
        " oser_regi_date = NULLIF($3, '')::timestamp, oser_abertura = NULLIF($3, '')::timestamp"
        " WHERE oser_pkey = $1",
        {db::Value(key), db::Value(forecast), db::Value(registered)});
  }
  // A withdrawn item of the order and `units` unit rows of the activity (none: NULL), keyed
  // item + "-1", item + "-2"...
  void withdrawn(const std::string& item, const std::string& order, const std::string& product,
                 int units, const std::string& activity) {
    conn().execute(
        "INSERT INTO OS_Itens_Retirada (osrt_pkey, osrt_oser_fkey, osrt_prod_fkey,"
        " osrt_qtde_retirada) VALUES ($1, $2, $3, $4)",
        {db::Value(item), db::Value(order), db::Value(product), db::Value(units)});
    for (int i = 1; i <= units; ++i)
      conn().execute(
          "INSERT INTO OS_Itens_Retirada_Detail (osrs_pkey, osrs_oser_fkey, osrs_osrt_fkey,"
          " osrs_oper_fkey) VALUES ($1, $2, $3, NULLIF($4, ''))",
          {db::Value(item + "-" + std::to_string(i)), db::Value(order), db::Value(item),
           db::Value(activity)});
  }
  void unit_column(const std::string& unit, const std::string& column, const db::Value& value) {
    conn().execute("UPDATE OS_Itens_Retirada_Detail SET " + column + " = $2 WHERE osrs_pkey = $1",
                   {db::Value(unit), value});
  }
  std::string unit_value(const std::string& unit, const std::string& expr) {
    return scalar("SELECT (" + expr + ")::text FROM OS_Itens_Retirada_Detail WHERE osrs_pkey = $1",
                  {db::Value(unit)});
  }
  std::unique_ptr<voq::test::ClockPin> clock_;

  void grant_console_rights(const std::string& tag = "HIEDP") {
    grant_form_rights({"MNU_SERVICOS_OS", "frmOS_Maintenance", tag});
  }
};

}  // namespace services::inspection::test
