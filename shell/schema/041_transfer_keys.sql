-- What a receiving site accepts of a table package, and the key that proves who sent it.
-- The keys are pass-phrase encrypted, as the FTP passwords are; the sending source's key and
-- the receive box's key are the same secret at the two sites.
ALTER TABLE VOQ_Transfer_Tables_Send ADD COLUMN tdbs_package_key bytea;
ALTER TABLE VOQ_Transfer_Tables_Receive ADD COLUMN tdbr_package_key bytea;

-- The tables a receive box's packages may write; a package naming any other is refused whole.
CREATE TABLE VOQ_Transfer_Tables_Receive_Table (
  trtb_tdbr_fkey citext NOT NULL,
  trtb_table_name citext NOT NULL,
  PRIMARY KEY (trtb_tdbr_fkey, trtb_table_name)
);
