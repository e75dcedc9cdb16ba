-- Cash-flow accounts, with the columns known so far; the issue that builds this area completes
-- the table in later files. The key is company code, site code and account code run together;
-- the nature is "I" (income) or "D" (expense).
CREATE TABLE cash_flow (
  cafl_pkey citext PRIMARY KEY,
  cafl_code citext,
  cafl_desc citext,
  cafl_natu citext,
  cafl_inativo boolean DEFAULT false
);
