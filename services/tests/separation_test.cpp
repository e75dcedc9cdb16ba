#include <gtest/gtest.h>

#include "core/settings/marn_generic_settings.h"
#include "services/tests/service_order_fixture.h"

namespace services::test {
namespace {

// Withdrawn extinguishers (model EXT, code EX010) and cylinders (model CIL, code CILAL010,
// nominal charge 45) of order O of customer 01000123.
class SeparationTest : public ServiceOrderTest {
 protected:
  void SetUp() override {
    ServiceOrderTest::SetUp();
    Marn_Generic::SaveSetting("EXTIN_N1", "S", "N1", "", "");
    conn().execute_script(
        "INSERT INTO Operations_And_Activities VALUES ('N1', 'SRV', 1), "
        " ('OUTRA', 'SRV', 1);"
        "INSERT INTO Extin_Servico_Cilindro VALUES (7, 'Teste Hidrostático', 'TH', 'SV');");
    product("EXT", false, "", "EX010", 70);
    product("CIL", false, "", "CILAL010", 300);
    product("OTHER", false, "", "XY010", 10);
    conn().execute("UPDATE Product SET prod_extin_carga_nominal = 45 WHERE prod_pkey = 'CIL'");
    order("O", "0000000001");
  }
  // `units` withdrawn units of the model, each with the operation and, for cylinders, the
  // service given.
  void withdrawn(const std::string& model, int units, const std::string& operation,
                 bool planned = false, const std::string& cylinder_service = "") {
    const std::string model_row = "RT-" + model;
    conn().execute(
        "INSERT INTO OS_Itens_Retirada (osrt_pkey, osrt_oser_fkey, osrt_prod_fkey) VALUES ($1, 'O',"
        " $2) ON CONFLICT DO NOTHING",
        {db::Value(model_row), db::Value(model)});
    for (int i = 0; i < units; ++i) {
      const std::string unit = scalar(
          "INSERT INTO OS_Itens_Retirada_Detail (osrs_oser_fkey, osrs_osrt_fkey, osrs_oper_fkey,"
          " osrs_previsto) VALUES ('O', $1, NULLIF($2, ''), $3) RETURNING osrs_pkey",
          {db::Value(model_row), db::Value(operation), db::Value(planned ? 1 : 0)});
      if (!cylinder_service.empty())
        conn().execute(
            "INSERT INTO OS_Itens_Retirada_Detail_Servico_Cilindro (ordsc_osrs_fkey,"
            " ordsc_exsrc_id) VALUES ($1, $2::int)",
            {db::Value(unit), db::Value(cylinder_service)});
    }
  }
  // The order's lines as "code qty×price [prev qty×price] printed/real/planned", by code.
  std::string lines() {
    return scalar(
        "SELECT string_agg(prod_bar__code || ' ' || trim_scale(osit_qtde) || 'x' ||"
        " trim_scale(osit_unit_price) || ' ' || trim_scale(osit_qtde_prev) || 'x' ||"
        " trim_scale(osit_unit_price_prev) || ' ' || osit_sai_impresso || osit_separacao ||"
        " osit_separacao_previsto, ', ' ORDER BY prod_bar__code, osit_separacao)"
        " FROM OS_Itens JOIN Product ON prod_pkey = osit_prod_fkey WHERE osit_oser_fkey = 'O'");
  }
};

TEST_F(SeparationTest, ExtinguishersGiveAChargeAndAServiceLinePerModelAndOperation) {
  withdrawn("EXT", 3, "N1");
  withdrawn("OTHER", 2, "N1");
  Cls_Ordem_Servico().Ajusta_Orcamento_Real("O");
  // The charge at the sale price (no customer price), the service at its own price.
  EXPECT_EQ(lines(), "EX010-CARGA 3x70 0x0 110, EX010-SRV-N1 3x0 0x0 110");

  // A customer price of 0 falls back; a real one is cut to 2 decimals. A rerun replaces the
  // lines; an operation of no maintenance level gives none; on type 003 services are not
  // printed.
  const std::string charge =
      scalar("SELECT prod_pkey FROM Product WHERE prod_bar__code = 'EX010-CARGA'");
  const std::string service =
      scalar("SELECT prod_pkey FROM Product WHERE prod_bar__code = 'EX010-SRV-N1'");
  conn().execute(
      "INSERT INTO Customer_Price (cupr_pkey, cupr_cust_fkey, cupr_prod_fkey, cupr_pric) VALUES"
      " ('C1', '01000123', $1, 0), ('C2', '01000123', $2, 12.349)",
      {db::Value(charge), db::Value(service)});
  conn().execute("UPDATE OS SET oser_osti_fkey = '003' WHERE oser_pkey = 'O'");
  withdrawn("EXT", 1, "OUTRA");
  Cls_Ordem_Servico().Ajusta_Orcamento_Real("O");
  EXPECT_EQ(lines(), "EX010-CARGA 3x70 0x0 110, EX010-SRV-N1 3x12.34 0x0 010");
}

TEST_F(SeparationTest, CylindersPricedByBandRealAndPlannedApart) {
  conn().execute(
      "INSERT INTO Extin_Servico_Cilindro_Preco (escpr_exsrc_id, escpr_cust_fkey,"
      " escpr_carga_nominal_inicio, escpr_carga_nominal_fim, escpr_preco) VALUES"
      " (7, NULL, 40, 45, 80), (7, '01000123', 45, 50, 95.678), (7, '', 50, 60, 1)");
  withdrawn("CIL", 2, "", false, "7");
  withdrawn("CIL", 4, "", true, "7");
  withdrawn("EXT", 1, "N1");
  Cls_Ordem_Servico os;
  os.Ajusta_Orcamento_Real("O");
  os.Ajusta_Orcamento_Real_Cilindro("O", false);
  // The real cylinder run removed the extinguisher lines and wrote only its own.
  EXPECT_EQ(lines(), "CILAL010-TH 2x95.67 0x0 110");
  os.Ajusta_Orcamento_Real_Cilindro("O", true);
  EXPECT_EQ(lines(), "CILAL010-TH 0x0 4x95.67 101, CILAL010-TH 2x95.67 0x0 110");
  // Outside every band: priced 0; the planned rerun leaves the real line alone.
  conn().execute("UPDATE Product SET prod_extin_carga_nominal = 70 WHERE prod_pkey = 'CIL'");
  os.Ajusta_Orcamento_Real_Cilindro("O", true);
  EXPECT_EQ(lines(), "CILAL010-TH 0x0 4x0 101, CILAL010-TH 2x95.67 0x0 110");
}

}  // namespace
}  // namespace services::test
