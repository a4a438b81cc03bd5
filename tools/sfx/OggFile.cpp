/*
 * Turns mono 16-bit samples into a complete Ogg Vorbis file held in memory. Samples go in chunks
 * through the Vorbis analysis, which yields blocks, then packets; the Ogg stream gathers packets
 * into pages, and the put lambda appends each page to the result. The three header packets have to
 * go first, and a zero-length write at the end tells the encoder that the input is over.
 */
#include "OggFile.h"

#include <vorbis/vorbisenc.h>

#include <cstdlib>

namespace sfx {

std::vector<uint8_t> EncodeOgg(std::span<const int16_t> mono, int rate, float quality) {
  std::vector<uint8_t> out;
  vorbis_info info;
  vorbis_info_init(&info);
  // A rate or quality the encoder refuses gives an empty vector, so callers must treat empty as
  // failure.
  if (vorbis_encode_init_vbr(&info, 1, rate, quality) != 0) {
    vorbis_info_clear(&info);
    return out;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_comment_add_tag(&comment, "ENCODER", "make-sfx");
  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  // A fixed serial number keeps the output the same from run to run.
  ogg_stream_init(&stream, 0x4d45);
  ogg_page page;
  ogg_packet packet;
  auto put = [&out](const ogg_page& p) {
    out.insert(out.end(), p.header, p.header + p.header_len);
    out.insert(out.end(), p.body, p.body + p.body_len);
  };
  {
    ogg_packet header, comments, code;
    vorbis_analysis_headerout(&dsp, &comment, &header, &comments, &code);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &comments);
    // Flushing here, rather than waiting for a full page, makes the audio start on a fresh page,
    // as the Vorbis format requires.
    ogg_stream_packetin(&stream, &code);
    while (ogg_stream_flush(&stream, &page) != 0) put(page);
  }
  constexpr size_t kChunk = 1024;
  size_t at = 0;
  bool ended = false;
  while (!ended) {
    size_t n = std::min(kChunk, mono.size() - at);
    if (n == 0) {
      vorbis_analysis_wrote(&dsp, 0);
    } else {
      float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
      // Dividing by 32768 maps -32768 to -1.0 and 32767 to just below 1.0.
      for (size_t i = 0; i < n; ++i) buffer[0][i] = static_cast<float>(mono[at + i]) / 32768.0f;
      vorbis_analysis_wrote(&dsp, static_cast<int>(n));
      at += n;
    }
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) {
          put(page);
          if (ogg_page_eos(&page)) ended = true;
        }
      }
    }
    // Fallback for a stream whose end page did not come out above: write what is left and stop, or
    // the loop would run forever.
    if (n == 0 && !ended) {
      while (ogg_stream_flush(&stream, &page) != 0) put(page);
      ended = true;
    }
  }
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}

}  // namespace sfx
