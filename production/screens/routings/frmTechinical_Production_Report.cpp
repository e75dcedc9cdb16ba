/*
 * Configures the shared list-report form for operators; tcpr_pkey serves both as the printed code
 * column and as the closing field name.
 */
#include "production/screens/routings/frmTechinical_Production_Report.h"

frmTechinical_Production_Report::frmTechinical_Production_Report()
    : PartyListReportForm("frmTechinical_Production_Report", "Operadores",
                          {"Techinical_Production",
                           {{"tcpr_pkey", "Código", 110},
                            {"tcpr_alia", "Nome", 250},
                            {"tcpr_chave", "Prefixo", 60}},
                           "tcpr_pkey"}) {}
