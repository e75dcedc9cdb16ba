-- A user whose password was generated for him (the first administrator of a new database)
-- changes it at his next login; 1 = must change.
ALTER TABLE VOQ_User ADD COLUMN IF NOT EXISTS cuse_trocar_senha smallint DEFAULT 0;
