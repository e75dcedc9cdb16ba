-- The number a non-conformity report is known by, and the report a disposition settles; the
-- referencing dialog finds reports by number and leaves out those already disposed of.
ALTER TABLE RQD
  ADD COLUMN IF NOT EXISTS rrqd_docu_numb citext;
CREATE INDEX IF NOT EXISTS rqd_docu_numb ON RQD (rrqd_docu_numb);
ALTER TABLE RQD_Disposicao
  ADD COLUMN IF NOT EXISTS rqdd_rrqd_fkey citext;
CREATE INDEX IF NOT EXISTS rqd_disposicao_rrqd ON RQD_Disposicao (rqdd_rrqd_fkey);
