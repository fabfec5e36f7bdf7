#pragma once

class QUrl;

// What the payment web page does with a navigation request.
enum class PaymentNavigation {
  load,         // a web page (http, https, about)
  refuse,       // file, data and javascript addresses, and other schemes it did not follow
  openOutside,  // the address of another app (a payment app's scheme) that the user followed
};

// The engine itself keeps pages from opening file, data and javascript addresses; this refuses
// them also when a request for one reaches the page.
PaymentNavigation paymentNavigationFor(const QUrl& url, bool linkClicked, bool isMainFrame);
