-- The realised payable movements of a workstation split by the cost-centre shares of their
-- payables, which the cost-centre prints of the cash-flow analysis read. A workstation deletes
-- and rewrites only its own rows, from its rows of Report_Flow_Account_Past.
CREATE TABLE Report_Flow_Account_Past_Acc (
  flpc_pkey citext PRIMARY KEY DEFAULT NEWID(),
  flpc_date timestamp,
  flpc_topa_fkey citext,
  flpc_cfgr_fkey citext,
  flpc_cafl_fkey citext,
  flpc_accg_fkey citext,
  flpc_acco_fkey citext,
  flpc_percent numeric(19,4) DEFAULT 0,
  flpc_value numeric(19,4) DEFAULT 0,
  flpc_comp_name citext NOT NULL
);
CREATE INDEX report_flow_account_past_acc_comp
  ON Report_Flow_Account_Past_Acc (flpc_comp_name, flpc_cafl_fkey);
