-- The cash desks opened on the workstations (the cash desk's own forms complete it): a desk
-- is open while its end time is empty.
CREATE TABLE IF NOT EXISTS Cash_Desk (
  cade_pkey citext PRIMARY KEY DEFAULT NEWID()
);
ALTER TABLE Cash_Desk
  ADD COLUMN IF NOT EXISTS cade_comp_name citext,
  ADD COLUMN IF NOT EXISTS cade_end__time timestamp;
CREATE INDEX IF NOT EXISTS cash_desk_workstation ON Cash_Desk (cade_comp_name);
