// ProductSearchTest: a session over a small catalogue of products for the product search's
// tests: one manufacturer, a family chain with a descartable family and an incomplete one,
// active, inactive, grade-child and awkwardly named products, and supplier references. The
// user is U1 ("ana"); U2 ("beto") and U3 ("caio") exist too.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "stock/posting/stock_store.h"

namespace voq::test {

class ProductSearchTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    stock::install_stock_services();
    // The per-user choices the dialog remembers go to a folder of this test's own.
    config_ = std::filesystem::temp_directory_path() /
              ("voq-product-search-" + std::to_string(::getpid()));
    std::filesystem::remove_all(config_);
    if (const char* old = std::getenv("XDG_CONFIG_HOME")) old_config_ = old;
    ::setenv("XDG_CONFIG_HOME", config_.c_str(), 1);
    Session().BranchWarehouseKey = "";
    Session().UserKey = "U1";
    conn().execute(
        "INSERT INTO VOQ_User (cuse_pkey, cuse_alia) VALUES ('U1', 'ana'), ('U2', 'beto'),"
        " ('U3', 'caio');"
        "INSERT INTO Factory VALUES ('F1', 'ACME');"
        "INSERT INTO FamilyL1 VALUES ('01', 'GERAL');"
        "INSERT INTO FamilyL2 VALUES ('0101', '01', 'FIXACAO'), ('0199', '01', 'OUTROS');"
        "INSERT INTO FamilyL3 VALUES ('01010101', '0101', 'PARAFUSOS'),"
        " ('01999999', '0199', 'DESCARTAVEIS'), ('01020202', '0102', 'SEM NIVEL 2')");
    // key, code, description, family, type, extra columns
    add("P01", "A100", "PARAFUSO SEXTAVADO");
    add("P02", "A200", "ANEL PARA VEDAÇÃO");
    add("P03", "B300", "AÇÃO DE GRAÇAS");
    add("P04", "B400", "acao simples");
    add("P05", "C500", "D'AGUA MINERAL");
    add("P06", "C600", "PARAFUSO VELHO", "01010101", "4");
    add("P07", "D700", "PARAFUSO ORFAO", "01020202");  // family chain incomplete
    add("P08", "D800", "PARAFUSO DESCARTAVEL", "01999999");
    add("P09", "E900", "PARAFUSO GRADE");
    add("P10", "F100", "C:\\PASTA");
    add("P11", "F110", "CXPASTA");
    add("P12", "F120", "100% ALGODAO");
    add("P13", "F130", "1000 FOLHAS");
    conn().execute(
        "UPDATE Product SET prod_grade_pai_prod_fkey = 'P01' WHERE prod_pkey = 'P09';"
        "UPDATE Product SET prod_fact_fkey = 'NONE' WHERE prod_pkey = 'P11';"
        "UPDATE Product SET prod_codigo_fabricante = 'FAB1' WHERE prod_pkey = 'P01';"
        "INSERT INTO Distributor_Product VALUES ('D2', 'P01', '01000002', 'REF-B', 'X'),"
        " ('D1', 'P01', '01000001', 'REF-A', 'Y'), ('D3', 'P13', '01000001', 'XA2Z', 'Z')");
  }

  void TearDown() override {
    if (old_config_) {
      ::setenv("XDG_CONFIG_HOME", old_config_->c_str(), 1);
    } else {
      ::unsetenv("XDG_CONFIG_HOME");
    }
    std::filesystem::remove_all(config_);
    SessionTest::TearDown();
  }

  void add(const std::string& key, const std::string& code, const std::string& desc,
           const std::string& family = "01010101", const std::string& type = "2") {
    conn().execute(
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_fact_fkey,"
        " prod_fal3_fkey, prod_type, prod_regi_date) VALUES ($1, $2, $3, 'F1', $4, $5,"
        " '2026-01-01'::timestamp + ($6::int * interval '1 day'))",
        {db::Value(key), db::Value(code), db::Value(desc), db::Value(family), db::Value(type),
         db::Value(std::stoi(key.substr(1)))});
  }

 private:
  std::filesystem::path config_;
  std::optional<std::string> old_config_;
};

}  // namespace voq::test
