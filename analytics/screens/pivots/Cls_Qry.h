// Cls_Qry: the monthly billing queries. Each pivot member reads the outgoing document items
// that the caller's filter admits and fills the caller's report grid with one row per group
// (product, customer, manufacturer, product type, family, delivery city or state, seller,
// region, carrier, line of business), one column per calendar month of the months of the two
// dates, the row total and monthly average, and a footer with the grand total. The filter
// must itself restrict the issue date to the months shown: the months decide the columns
// only. An instance keeps nothing between calls; a grid that is being filled is not filled
// again by a call made meanwhile (a refresh delivered while the fill lets the screen repaint).
//
// The dates are checked first: a missing date gives "Data inválida!", a first month after the
// last a warning; the grid is then left as it was. Errors of the statements reach the caller,
// with the busy state ended.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analytics/pivots/pivot_store.h"
#include "platform/vb/datetime.h"

namespace ui {
class ReportControl;
}

namespace analytics {

inline constexpr const char* kInvalidDate = "Data inválida!";
inline constexpr const char* kReversedMonths = "A data inicial não pode ser superior à data final.";
inline constexpr const char* kTabulating = "Tabulando resultados...";
// The warehouse whose balance the product pivots show.
inline constexpr const char* kPivotWarehouse = "11111111-1111-1111-1111-111111111111";

class Cls_Qry {
 public:
  using Date = std::optional<vb::DateTime>;
  using Where = pivots::Filter;

  // The where-am-I board: the latest note of each collaborator, most recent first, the note
  // itself as the row's preview text.
  void Qry_Onde_Estou(ui::ReportControl& objReport);

  void Qry_Media_Faturamento_Qtde(ui::ReportControl& objReport, Date dData_Inicio, Date dData_Fim,
                                  const Where& sWhere);
  void Qry_Media_Faturamento_Total(ui::ReportControl& objReport, Date dData_Inicio, Date dData_Fim,
                                   const Where& sWhere);
  void Qry_Media_Faturamento_Cliente_Total(ui::ReportControl& objReport, Date dData_Inicio,
                                           Date dData_Fim, const Where& sWhere);
  void Qry_Media_Faturamento_Fabricante_Total(ui::ReportControl& objReport, Date dData_Inicio,
                                              Date dData_Fim, const Where& sWhere);
  void Qry_Media_Faturamento_Tipo_Produto_Total(ui::ReportControl& objReport, Date dData_Inicio,
                                                Date dData_Fim, const Where& sWhere);
  // Level 1, 2 or 3 (another value groups by level 3); with bCusto_Reposicao_Atual each item
  // is its quantity at the product's replacement cost as stored now.
  void Qry_Media_Faturamento_Familia_Total(ui::ReportControl& objReport, Date dData_Inicio,
                                           Date dData_Fim, const Where& sWhere, int iFamilia,
                                           bool bCusto_Reposicao_Atual);
  // The chosen manufacturers' direct and indirect billing (pivots::MakerFilters), with the item
  // taxes and the net total in the net variant (bExibir_Liquido); the item list of it.
  void Qry_Media_Faturamento_Fabricante_Total_Direto_Indireto(
      ui::ReportControl& objReport, Date dData_Inicio, Date dData_Fim,
      const Where& sWhere_Com_Fabricante, const Where& sWhere_Sem_Fabricante,
      const std::vector<std::string>& objCol_Fabricantes, bool bExibir_Liquido);
  void Qry_Faturamento_Fabricante_Analitico_Direto_Indireto(
      ui::ReportControl& objReport, Date dData_Inicio, Date dData_Fim,
      const Where& sWhere_Com_Fabricante, const Where& sWhere_Sem_Fabricante,
      const std::vector<std::string>& objCol_Fabricantes, bool bExibir_Liquido);
  void Qry_Media_Faturamento_Cidade_Total(ui::ReportControl& objReport, Date dData_Inicio,
                                          Date dData_Fim, const Where& sWhere);
  void Qry_Media_Faturamento_UF_Total(ui::ReportControl& objReport, Date dData_Inicio,
                                      Date dData_Fim, const Where& sWhere);
  // The first seller of the customer (bVendedor_Cliente) or of the document.
  void Qry_Media_Faturamento_Vendedor_1_Total(bool bVendedor_Cliente, ui::ReportControl& objReport,
                                              Date dData_Inicio, Date dData_Fim,
                                              const Where& sWhere);
  void Qry_Media_Faturamento_Regiao_Total(ui::ReportControl& objReport, Date dData_Inicio,
                                          Date dData_Fim, const Where& sWhere);
  void Qry_Media_Faturamento_Transportadora_Total(ui::ReportControl& objReport, Date dData_Inicio,
                                                  Date dData_Fim, const Where& sWhere);
  void Qry_Media_Faturamento_Ramo_Total(ui::ReportControl& objReport, Date dData_Inicio,
                                        Date dData_Fim, const Where& sWhere);

  // The goods and taxes per NCM and CFOP of the outgoing items the filter admits, beside the
  // returns received from third parties in the days of the two dates; grouped by CFOP.
  void Qry_Faturamento_Resumo_NCM_CFOP(ui::ReportControl& objReport, Date dData_Inicio,
                                       Date dData_Fim, const Where& sWhere);

  // The position of the first column captioned exactly `caption`, or -1.
  static int Localizar_Coluna(ui::ReportControl& objReport, std::string_view caption);
};

}  // namespace analytics
