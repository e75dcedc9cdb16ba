/*
 * Configures the shared list-report form with a title, a source name and four columns, each given
 * as field, heading and width; the behaviour comes from the base class.
 */
#include "production/screens/routings/frmOurEquipments_Report.h"

frmOurEquipments_Report::frmOurEquipments_Report()
    : PartyListReportForm("frmOurEquipments_Report", "Nossos Equipamentos e Recursos",
                          {"Our_Equipments",
                           {{"ouqu_code", "Código", 70},
                            {"ouqu_desc", "Equipamento", 250},
                            {"ouqu_memo", "Observações", 200},
                            {"ouqu_custo_hora", "Custo Hora", 90}},
                           "ouqu_pkey"}) {}
