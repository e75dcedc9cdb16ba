#include "tools/cadastros_sim/reference_tables.h"

#include "platform/vb/strings.h"

namespace cadastros_sim {
namespace {

using registers::KeyScope;

// The rows of other tables that keep a register's row from being deleted.
std::vector<registers::KeyReference> kept_by(std::initializer_list<registers::KeyReference> refs) {
  return refs;
}

// One register an entry: its name, record form and caption; its table, column prefix and key;
// its code column (null: the key alone holds the code), description, company and site columns;
// how a typed code becomes its key, the code's width and the description's length; the level
// above and the column holding its key; the rows that keep one from being deleted.
const std::vector<ReferenceTable>& tables() {
  static const std::vector<ReferenceTable> list = {
      {"cargos", "frmAuxiliar_Cargos", "Cargos", "Position", "posi", "posi_pkey", "posi_code",
       "posi_desc", "posi_ente", "posi_site", KeyScope::CompanySite, 7, 40, nullptr, nullptr,
       kept_by({{"Employee", "empl_posi_fkey", "Funcionários"}})},
      {"departamentos", "frmAuxiliar_Departamentos", "Departamentos", "Department", "dept",
       "dept_pkey", nullptr, "dept_desc", nullptr, nullptr, KeyScope::CompanySite, 3, 40, nullptr,
       nullptr, kept_by({{"Employee", "empl_dept_fkey", "Funcionários"}})},
      {"familias1", "frmAuxiliar_Familia1", "Famílias - Nível 1", "FamilyL1", "fal1", "fal1_pkey",
       "fal1_code", "fal1_desc", nullptr, nullptr, KeyScope::Company, 2, 40, nullptr, nullptr,
       kept_by({{"FamilyL2", "fal2_fal1_fkey", "Famílias de nível 2"}}), 2},
      {"familias2", "frmAuxiliar_Familia2", "Famílias - Nível 2", "FamilyL2", "fal2", "fal2_pkey",
       "fal2_code", "fal2_desc", nullptr, nullptr, KeyScope::Company, 4, 40, "familias1",
       "fal2_fal1_fkey", kept_by({{"FamilyL3", "fal3_fal2_fkey", "Famílias de nível 3"}}), 2},
      {"familias3", "frmAuxiliar_Familia3", "Famílias - Nível 3", "FamilyL3", "fal3", "fal3_pkey",
       "fal3_code", "fal3_desc", nullptr, nullptr, KeyScope::Company, 6, 40, "familias2",
       "fal3_fal2_fkey", kept_by({{"Product", "prod_fal3_fkey", "Produtos"}}), 2},
      {"fabricantes", "frmAuxiliar_Fabricantes", "Fabricantes", "Factory", "fact", "fact_pkey",
       "fact_code", "fact_desc", nullptr, nullptr, KeyScope::Company, 4, 40, nullptr, nullptr,
       kept_by({{"Product", "prod_fact_fkey", "Produtos"}})},
      {"unidades", "frmAuxiliar_Unidades", "Unidades de Medida", "Unit_Measure", "unme",
       "unme_pkey", nullptr, "unme_desc", nullptr, nullptr, KeyScope::Code, 0, 40, nullptr, nullptr,
       kept_by({{"Product", "prod_unit", "Produtos"}})},
      {"tipos_produto", "frmAuxiliar_Tipos_Produto", "Tipos de Produto", "Product_Type", "tipr",
       "tipr_code", nullptr, "tipr_desc", nullptr, nullptr, KeyScope::Code, 2, 40, nullptr, nullptr,
       kept_by({{"Product", "prod_tipr_fkey", "Produtos"}})},
      {"regioes", "frmAuxiliar_Regioes", "Regiões", "Region", "regi", "regi_pkey", nullptr,
       "regi_desc", nullptr, nullptr, KeyScope::Company, 3, 40, nullptr, nullptr,
       kept_by({{"Customer", "cust_regi_fkey", "Clientes"}})},
      {"ramos", "frmAuxiliar_Ramos", "Ramos de Atividade", "Ramos", "ramo", "ramo_pkey",
       "ramo_code", "ramo_desc", nullptr, nullptr, KeyScope::Company, 3, 40, nullptr, nullptr,
       kept_by({{"Customer", "cust_ramo_fkey", "Clientes"},
                {"Distributor", "dist_ramo_fkey", "Fornecedores"}})},
  };
  return list;
}

}  // namespace

std::span<const ReferenceTable> reference_tables() { return tables(); }

const ReferenceTable* find_table(std::string_view name) {
  for (const ReferenceTable& t : tables())
    if (vb::UCase(name) == vb::UCase(t.name)) return &t;
  return nullptr;
}

}  // namespace cadastros_sim
