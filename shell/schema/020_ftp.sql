-- The FTP places of the transfer of table packages, maintained outside the program. The
-- password is kept enciphered with the installation's pass phrase (ENCRYPTBYPASSPHRASE) and
-- deciphered only when a place is read for a connection.
CREATE TABLE VOQ_Transfer_Tables_FTP_Place (
  tftp_pkey citext PRIMARY KEY,
  tftp_ftp_address citext,  -- host name or address, optionally with ":port"
  tftp_user citext,
  tftp_pass bytea,
  tftp_folder citext        -- the box: inbox of the receiving site, outbox of the sending one
);
