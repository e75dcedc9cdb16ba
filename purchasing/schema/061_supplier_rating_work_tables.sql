-- The index's work tables hold results for reading only, a run at a time, and are written a
-- million rows at once: generated keys compared bytewise, no reference checks and one index,
-- on the run, that the window's reads and the removal of a run use.
ALTER TABLE Report_IPE_N1 DROP CONSTRAINT IF EXISTS report_ipe_n1_rip1_dist_fkey_fkey;
ALTER TABLE Report_IPE_N2 DROP CONSTRAINT IF EXISTS report_ipe_n2_rip2_dist_fkey_fkey;
ALTER TABLE Report_IPE_N3 DROP CONSTRAINT IF EXISTS report_ipe_n3_rip3_dist_fkey_fkey;
DROP INDEX IF EXISTS report_ipe_n1_fiit;
DROP INDEX IF EXISTS report_ipe_n1_run;
DROP INDEX IF EXISTS report_ipe_n2_run;
DROP INDEX IF EXISTS report_ipe_n3_run;
ALTER TABLE Report_IPE_N1
  ALTER COLUMN rip1_pkey TYPE text COLLATE "C",
  ALTER COLUMN rip1_run TYPE text COLLATE "C";
ALTER TABLE Report_IPE_N2
  ALTER COLUMN rip2_pkey TYPE text COLLATE "C",
  ALTER COLUMN rip2_run TYPE text COLLATE "C";
ALTER TABLE Report_IPE_N3
  ALTER COLUMN rip3_pkey TYPE text COLLATE "C",
  ALTER COLUMN rip3_run TYPE text COLLATE "C";
CREATE INDEX report_ipe_n1_run ON Report_IPE_N1 (rip1_run);
CREATE INDEX report_ipe_n2_run ON Report_IPE_N2 (rip2_run);
CREATE INDEX report_ipe_n3_run ON Report_IPE_N3 (rip3_run);
