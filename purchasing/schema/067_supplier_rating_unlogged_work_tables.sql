-- The index's work tables keep a run only until the window runs again or closes, and a run
-- writes and removes a million rows at once: unlogged (a server crash empties them, the window
-- is run again) and without the unique index on the generated keys, which nothing looks up.
ALTER TABLE Report_IPE_N1 DROP CONSTRAINT IF EXISTS report_ipe_n1_pkey;
ALTER TABLE Report_IPE_N2 DROP CONSTRAINT IF EXISTS report_ipe_n2_pkey;
ALTER TABLE Report_IPE_N3 DROP CONSTRAINT IF EXISTS report_ipe_n3_pkey;
ALTER TABLE Report_IPE_N1 SET UNLOGGED;
ALTER TABLE Report_IPE_N2 SET UNLOGGED;
ALTER TABLE Report_IPE_N3 SET UNLOGGED;
