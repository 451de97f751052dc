# args: --screen 1152x576
# On a wide screen the credits' veil covers the sides too, and a tap there hides it with the card.
wait 300
tap info
expect titrebi.visible == true
expect titrebi_parda.visible == true
tap @-40,300
expect titrebi.visible == false
expect titrebi_parda.visible == false
tap info
tap @1070,500
expect titrebi_parda.visible == false
