-- Work tables that core routines fill just before a report prints. The sales, fiscal and
-- finance tables they read are created early by those areas' schema files.

-- One rebate report run: one row per outgoing invoice and sales order, under the run's tag
-- (a generated identifier, kept without braces). Rows of runs 24 hours old are removed by the
-- next run.
CREATE TABLE Report_Vendas_Rebate (
  rptvr_tag citext NOT NULL,
  rptvr_fiou_fkey citext NOT NULL,
  rptvr_vivi_fkey citext NOT NULL,
  rptvr_sell_fkey citext,
  rptvr_data_rpt timestamp NOT NULL,
  rptvr_total_rebate numeric(19,4) NOT NULL DEFAULT 0,
  PRIMARY KEY (rptvr_tag, rptvr_fiou_fkey, rptvr_vivi_fkey)
);
CREATE INDEX report_vendas_rebate_date_idx ON Report_Vendas_Rebate (rptvr_data_rpt);

-- The retroactive position of receivables or payables: one row per title and workstation,
-- with the title's net value as it stood at the position date.
CREATE TABLE report_account_retroative (
  acre_pkey citext PRIMARY KEY,
  acre_comp_name citext NOT NULL,
  acre_tore_fkey citext,
  acre_topa_fkey citext,
  acre_valu_liqu numeric(19,4) NOT NULL DEFAULT 0
);
CREATE INDEX report_account_retroative_comp_idx ON report_account_retroative (acre_comp_name);
CREATE INDEX report_account_retroative_tore_idx ON report_account_retroative (acre_tore_fkey);
CREATE INDEX report_account_retroative_topa_idx ON report_account_retroative (acre_topa_fkey);
