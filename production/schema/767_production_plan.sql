-- The planned slots of routing-sheet operations: day, start and end as minutes of the day, and
-- the equipment, as the planning tool writes them into the same database; the program only
-- shows them.
CREATE TABLE IF NOT EXISTS Production_Plan (
  ppla_pkey citext PRIMARY KEY DEFAULT NEWID(),
  ppla_flcr_fkey citext,
  ppla_ouqu_fkey citext,
  ppla_date date,
  ppla_start_time smallint,
  ppla_end_time smallint
);
CREATE INDEX IF NOT EXISTS production_plan_operation ON Production_Plan (ppla_flcr_fkey);
