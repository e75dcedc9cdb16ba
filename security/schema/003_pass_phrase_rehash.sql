-- Passwords still kept in the older pass-phrase form are deciphered here, on the server, once,
-- and kept as salted bcrypt hashes in both columns, so that no stored column can be turned back
-- into a password. The hash is made of the form the login compared such a password in: its
-- first 11 characters, trimmed, upper-cased. A row whose text the installation's phrase does not
-- decipher is left as it is. A legacy column still in an older form beside a server column that
-- holds a hash takes a copy of that hash: both verify the same password.
WITH phrase AS (
  SELECT COALESCE(
           (SELECT NULLIF(btrim(sett_valu), '') FROM VOQ_Setting
             WHERE sett_pkey = 'SEGURANCA_FRASE_SENHA_LEGADA'
             ORDER BY (COALESCE(btrim(sett_site), '') <> ''), sett_id LIMIT 1),
           '%kvq!Lomb947') AS text
), old_form AS (
  SELECT cuse_pkey,
         upper(btrim(left(DECRYPTBYPASSPHRASE(phrase.text, cuse_pass_qix), 11), ' ')) AS password
    FROM VOQ_User, phrase
   WHERE cuse_pass_qix IS NOT NULL
     AND btrim(encode(cuse_pass_qix, 'escape')) <> ''
     AND encode(cuse_pass_qix, 'escape') !~ '^\$2a\$[0-9]{2}\$[./A-Za-z0-9]{53}$'
), hashed AS (
  SELECT cuse_pkey, crypt(password, gen_salt('bf', 10)) AS hash
    FROM old_form
   WHERE password IS NOT NULL AND password <> ''
)
UPDATE VOQ_User u
   SET cuse_pass = hashed.hash, cuse_pass_qix = convert_to(hashed.hash, 'UTF8')
  FROM hashed
 WHERE u.cuse_pkey = hashed.cuse_pkey;

UPDATE VOQ_User
   SET cuse_pass = convert_from(cuse_pass_qix, 'UTF8')
 WHERE btrim(COALESCE(cuse_pass, '')) <> ''
   AND cuse_pass !~ '^\$2a\$[0-9]{2}\$[./A-Za-z0-9]{53}$'
   AND cuse_pass_qix IS NOT NULL
   AND encode(cuse_pass_qix, 'escape') ~ '^\$2a\$[0-9]{2}\$[./A-Za-z0-9]{53}$';
