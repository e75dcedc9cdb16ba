-- The credit analysis work table: one row per analysed customer of the last analysis run at a
-- workstation. Each workstation keeps its own rows (`rpcl_comp_name`), so two analyses run at
-- once never mix or delete each other's rows.
CREATE TABLE IF NOT EXISTS Report_Credit_Limit (
  rpcl_pkey citext PRIMARY KEY,
  rpcl_comp_name citext NOT NULL,
  rpcl_cust_fkey citext,
  rpcl_limite_nominal numeric(19, 4),
  rpcl_titulos_pendentes numeric(19, 4),
  rpcl_limite_atual numeric(19, 4)
);
CREATE INDEX IF NOT EXISTS report_credit_limit_workstation
  ON Report_Credit_Limit (rpcl_comp_name);
