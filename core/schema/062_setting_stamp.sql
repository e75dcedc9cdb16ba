-- The settings' change stamp: one row whose counter goes up with every transaction that
-- changed rows of VOQ_Setting, in the same commit. A workstation that keeps settings it read
-- reads the stamp with its next statement and reads the settings again only when the stamp
-- moved, so a setting saved by another workstation is seen at once.
CREATE TABLE VOQ_Setting_Stamp (
  sest_id smallint PRIMARY KEY DEFAULT 1 CHECK (sest_id = 1),
  sest_stamp bigint NOT NULL DEFAULT 1,
  sest_xact xid8  -- the transaction that moved it last
);
INSERT INTO VOQ_Setting_Stamp (sest_id) VALUES (1);

-- Moves the stamp once per transaction. It runs when the transaction commits (a deferred
-- trigger), so the stamp's row is locked only for the moment of the commit: workstations that
-- save settings in long transactions do not wait for each other, and a stamp read by another
-- session always comes with the settings of the same commits. A schema file that changes rows
-- of VOQ_Setting and then alters the table first runs SET CONSTRAINTS voq_setting_stamp
-- IMMEDIATE: the server alters no table with trigger events pending.
CREATE OR REPLACE FUNCTION voq_setting_stamp_move() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  UPDATE VOQ_Setting_Stamp SET sest_stamp = sest_stamp + 1, sest_xact = pg_current_xact_id()
   WHERE sest_xact IS DISTINCT FROM pg_current_xact_id();
  RETURN NULL;
END
$$;

CREATE CONSTRAINT TRIGGER voq_setting_stamp AFTER INSERT OR UPDATE OR DELETE ON VOQ_Setting
  DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION voq_setting_stamp_move();
CREATE TRIGGER voq_setting_stamp_truncate AFTER TRUNCATE ON VOQ_Setting
  FOR EACH STATEMENT EXECUTE FUNCTION voq_setting_stamp_move();
