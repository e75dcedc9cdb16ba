#include "core/settings_catalog.h"

#include <array>
#include <vector>

#include "platform/db/literal.h"
#include "platform/vb/strings.h"

namespace voq {
namespace {

// Keep keys in the callers' spelling; the seed rows in core/schema/002_settings_errors.sql
// are settings_seed_sql() of this table (core_tests fails when they drift apart).
constexpr std::array kCatalog = {
    // Session and diagnostics.
    SettingDeclaration{"ERP_TRACELOG_TRANSACTION", "N", "0",
                       "REGISTRAR AS TRANSAÇÕES NO LOG DE RASTREAMENTO (1 = SIM)"},
    SettingDeclaration{"ERP_TRACELOG_TSQL", "N", "0",
                       "REGISTRAR OS COMANDOS SQL NO LOG DE RASTREAMENTO (1 = SIM)"},
    SettingDeclaration{
        "ERP_LOCK_TIMEOUT_SEGUNDOS", "N", "20",
        "TEMPO MÁXIMO DE ESPERA POR UM REGISTRO EM USO POR OUTRA ESTAÇÃO (SEGUNDOS)"},
    SettingDeclaration{"ESTOQUE_MODO_NUM_SERIE", "N", "0",
                       "CONTROLE DE ESTOQUE POR NÚMERO DE SÉRIE (1 = SIM)"},
    // Reports and companion programs.
    SettingDeclaration{"Report_Directory", "S", "",
                       "LOCAL ONDE OS ARQUIVOS DE RELATÓRIO DO SISTEMA ESTÃO ARMAZENAD"},
    SettingDeclaration{"NFE_MODULE", "S", "", "PROGRAMA DO MÓDULO DE NF-E"},
    SettingDeclaration{"MOZILLA_THUNDERBIRD", "S", "",
                       "LOCAL DO ARQUIVO THUNDERBIRD.EXE PARA INTEGRAÇÃO NO ENVIO DE E-MAILS"},
    SettingDeclaration{"ERP_SP_INTERCEPTACAO_FLUXO_SELL_ORDER_BUDGET_PRINT", "S", "",
                       "PROCEDIMENTO DE INTERCEPTAÇÃO DA IMPRESSÃO DE ORÇAMENTOS"},
    // Searches and filters.
    SettingDeclaration{"SEARCH_PRODUCT_TOP", "N", "1",
                       "QTDE DE REGISTROS QUE SERÃO RETORNADOS POR PADRÃO NA TELA DE BUSCA DE "
                       "PRODUTOS E SERVIÇOS"},
    SettingDeclaration{"SERIE_NOT_SHOW_ALL", "N", "0",
                       "NÃO EXIBE A OPÇÃO <TODOS> NOS FILTROS DE SÉRIE FISCAL"},
    // Price lists: names of the ten numbered lists, and which of them are inactive.
    SettingDeclaration{"PRICE_1_NAME", "S", "", "NOME DA LISTA DE PREÇO 1"},
    SettingDeclaration{"PRICE_2_NAME", "S", "", "NOME DA LISTA DE PREÇO 2"},
    SettingDeclaration{"PRICE_3_NAME", "S", "", "NOME DA LISTA DE PREÇO 3"},
    SettingDeclaration{"PRICE_4_NAME", "S", "", "NOME DA LISTA DE PREÇO 4"},
    SettingDeclaration{"PRICE_5_NAME", "S", "", "NOME DA LISTA DE PREÇO 5"},
    SettingDeclaration{"PRICE_6_NAME", "S", "", "NOME DA LISTA DE PREÇO 6"},
    SettingDeclaration{"PRICE_7_NAME", "S", "", "NOME DA LISTA DE PREÇO 7"},
    SettingDeclaration{"PRICE_8_NAME", "S", "", "NOME DA LISTA DE PREÇO 8"},
    SettingDeclaration{"PRICE_9_NAME", "S", "", "NOME DA LISTA DE PREÇO 9"},
    SettingDeclaration{"PRICE_10_NAME", "S", "", "NOME DA LISTA DE PREÇO 10"},
    SettingDeclaration{"LISTA_PRECO_02_INATIVO", "N", "0", "INATIVA LISTA DE PREÇO 02"},
    SettingDeclaration{"LISTA_PRECO_03_INATIVO", "N", "0", "INATIVA LISTA DE PREÇO 03"},
    SettingDeclaration{"LISTA_PRECO_04_INATIVO", "N", "0", "INATIVA LISTA DE PREÇO 04"},
    SettingDeclaration{"LISTA_PRECO_05_INATIVO", "N", "0", "INATIVA LISTA DE PREÇO 05"},
    SettingDeclaration{"LISTA_PRECO_06_INATIVO", "N", "0", "INATIVA LISTA DE PREÇO 06"},
    SettingDeclaration{"LISTA_PRECO_07_INATIVO", "N", "0", "INATIVA LISTA DE PREÇO 07"},
    SettingDeclaration{"LISTA_PRECO_08_INATIVO", "N", "0", "INATIVA LISTA DE PREÇO 08"},
    SettingDeclaration{"LISTA_PRECO_09_INATIVO", "N", "0", "INATIVA LISTA DE PREÇO 09"},
    SettingDeclaration{"LISTA_PRECO_10_INATIVO", "N", "0", "INATIVA LISTA DE PREÇO 10"},
    // The profitability job of the customer batch mode.
    SettingDeclaration{"QUENDA_RENTAB_JUROS", "N", "0", "RENTABILIDADE: JUROS AO MÊS (%)"},
    SettingDeclaration{"QUENDA_RENTAB_ENCARGOS", "N", "0",
                       "RENTABILIDADE: ENCARGOS DOS PEDIDOS SOB ENCOMENDA (%)"},
    SettingDeclaration{"QUENDA_RENTAB_ENCARGOS_SHOW_ROOM", "N", "0",
                       "RENTABILIDADE: ENCARGOS DAS ENTREGAS DE PRONTA ENTREGA (%)"},
};

// Settings declared after the first seed; each is seeded by a file of its own
// (core/schema/017_* onwards), so an installed database gets it too.
constexpr std::array kAdded = {
    // The import of table packages: "1" keeps the prices of products that already exist.
    SettingDeclaration{"TRANSFER_PRODUTO_NO_PRICE", "N", "",
                       "NÃO ATUALIZAR OS PREÇOS DOS PRODUTOS JÁ EXISTENTES AO RECEBER DADOS DE "
                       "OUTRO SITE (1 = SIM)"},
    // The main window's reminder timer: "1" shows no reminder (the session is still stamped).
    SettingDeclaration{"CRM_ALERT_DISABLE", "N", "0",
                       "NÃO EXIBIR OS LEMBRETES DO CRM NA JANELA PRINCIPAL (1 = SIM)"},
    // The default movement types of sales orders and budgets: a `moty_pkey` or empty, written
    // by the movement type register without a description.
    SettingDeclaration{"VIVI_MOTY_DEFAULT", "S", "", ""},
    SettingDeclaration{"SEBU_MOTY_DEFAULT", "S", "", ""},
};

}  // namespace

std::span<const SettingDeclaration> general_settings() { return kCatalog; }
std::span<const SettingDeclaration> added_settings() { return kAdded; }

std::span<const SettingDeclaration> settings_catalog() {
  static const std::vector<SettingDeclaration> all = [] {
    std::vector<SettingDeclaration> joined;
    for (auto part : {general_settings(), added_settings(), registers_sales_settings(),
                      stock_finance_settings()}) {
      joined.insert(joined.end(), part.begin(), part.end());
    }
    return joined;
  }();
  return all;
}

const SettingDeclaration* find_setting(std::string_view key) {
  std::string wanted = vb::UCase(key);
  for (const SettingDeclaration& s : settings_catalog()) {
    if (vb::UCase(s.key) == wanted) return &s;
  }
  return nullptr;
}

std::string settings_seed_sql() { return settings_seed_sql(settings_catalog()); }

std::string settings_seed_sql(std::span<const SettingDeclaration> part) {
  if (part.empty()) return {};
  std::string sql =
      "INSERT INTO VOQ_Setting (sett_pkey, sett_type, sett_valu, sett_desc, sett_modu) VALUES";
  const char* separator = "\n";
  for (const SettingDeclaration& s : part) {
    sql += separator;
    sql += "  (" + db::quote_text(s.key) + ", " + db::quote_text(s.type) + ", " +
           db::quote_text(s.default_value) + ", " + db::quote_text(s.description) + ", " +
           db::quote_text(s.module) + ")";
    separator = ",\n";
  }
  sql += ";\n";
  return sql;
}

}  // namespace voq
